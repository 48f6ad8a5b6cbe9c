// One line on standard error per event worth an operator's eye, tagged "scores:". Tokens and
// request bodies are never passed here; what a client sent (a path) is written with its
// control characters escaped.
#pragma once

#include <string>

namespace scores {

void logLine(const std::string& line);

}  // namespace scores
