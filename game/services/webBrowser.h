// Opening web addresses from the game: through the WebBrowser registered as an engine
// service (tests record addresses this way), else the system's browser.
#pragma once

#include <string>

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    virtual void open(const std::string& address) = 0;
};

void openWebAddress(const std::string& address);
