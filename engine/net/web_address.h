// Which addresses the engine fetches or opens: plain http and https ones.
#pragma once

#include <string_view>

namespace engine {

// An http:// or https:// address (scheme in any case) with a host, and no control characters.
bool isWebAddress(std::string_view url);

}  // namespace engine
