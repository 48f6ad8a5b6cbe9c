// Runs the real stackorama executable with arguments and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct AppRun {
    int exitCode = -1;  // -1: did not start or was killed
    std::string out;
    std::string err;
};

// extraEnvironment entries are NAME=value; names in removeEnvironment are left out.
AppRun runApp(const std::vector<std::string>& args, const std::vector<std::string>& removeEnvironment = {});

std::string readFile(const std::string& path);

}  // namespace testing_support
