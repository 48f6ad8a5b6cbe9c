// The platform's half of openUrl: hands an address already checked to be plain http(s) to the
// browser. False (and a log line) when it cannot.
#pragma once

#include <string>

namespace engine {

bool openWebAddress(const std::string& url);

}  // namespace engine
