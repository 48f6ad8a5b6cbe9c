// Where the text module reports bad outside input (missing or corrupt fonts) and atlas
// trouble. Lines start with a tag ("FONT:", "TEXT:"). By default they go to stderr; the
// engine points the sink at its debug log at start-up.
#pragma once

#include <string_view>

namespace engine {

using TextLogSink = void (*)(std::string_view line);

// A null sink restores the stderr default.
void setTextLogSink(TextLogSink sink);
void logText(std::string_view line);

}  // namespace engine
