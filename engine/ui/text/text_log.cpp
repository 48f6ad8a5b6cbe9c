/*
 * Passes log lines to one process-wide sink that is never null, so logging needs no check.
 */
#include "engine/ui/text/text_log.h"

#include <cstdio>

namespace engine {
namespace {

// The length is passed because a string_view need not be null-terminated.
void logToStderr(std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); }

TextLogSink currentSink = &logToStderr;

}  // namespace

void setTextLogSink(TextLogSink sink) { currentSink = sink ? sink : &logToStderr; }

void logText(std::string_view line) { currentSink(line); }

}  // namespace engine
