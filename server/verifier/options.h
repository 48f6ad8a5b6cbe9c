// The command line of stackorama-verifier.
#pragma once

#include "server/redis/pool.h"
#include "server/verifier/verifier.h"

#include <string>
#include <variant>
#include <vector>

namespace verifier {

struct Config {
    redis::Settings redis;
    Settings worker;
};

struct ShowText {
    std::string text;  // --help or --version: print and exit 0
};
struct BadUsage {
    std::string reason;  // print with the usage and exit 2
};

std::variant<Config, ShowText, BadUsage> parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace verifier
