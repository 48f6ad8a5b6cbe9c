// Opening web addresses from the game: plain http and https only, each logged as
// "[url] opening ADDRESS", then through the WebBrowser registered as an engine service (tests
// record addresses this way; headless runs open nothing), else the system's browser.
#pragma once

#include <string>

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    virtual void open(const std::string& address) = 0;
};

// Headless runs: the log line is all, no browser starts.
class NoBrowser : public WebBrowser {
public:
    void open(const std::string&) override {}
};

void openWebAddress(const std::string& address);
