// The command line of stackorama-scores.
#pragma once

#include "server/scores/service.h"

#include <string>
#include <variant>
#include <vector>

namespace scores {

struct ShowText {
    std::string text;  // --help or --version: print and exit 0
};
struct BadUsage {
    std::string reason;  // print with the usage and exit 2
};

std::variant<Config, ShowText, BadUsage> parseOptions(const std::vector<std::string>& args);
std::string usage();

// "HOST:PORT" or "[V6]:PORT" into its parts; false when it is neither.
bool splitHostPort(const std::string& text, std::string& host, int& port);

}  // namespace scores
