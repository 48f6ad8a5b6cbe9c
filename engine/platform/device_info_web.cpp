#include "engine/platform/device_info.h"

#include <cstdlib>

#include <emscripten.h>

#ifndef STACKORAMA_APP_VERSION
#error "STACKORAMA_APP_VERSION must be defined by the build"
#endif

namespace engine {
namespace {

// The browser's own name and major version from its user agent ("Edg/" before "Chrome/",
// which Edge also carries; "Chrome/" before "Safari/", which Chrome also carries).
// Old-style script: emscripten's optimiser reads this code and knows no destructuring.
// JavaScript, which clang-format would rewrite as C++:
// clang-format off
EM_JS(char*, browserName, (), {
    var agent = navigator.userAgent;
    var known = [["Edg/", "Edge"], ["OPR/", "Opera"], ["Firefox/", "Firefox"], ["Chromium/", "Chromium"],
                 ["Chrome/", "Chrome"], ["Version/", "Safari"]];
    for (var i = 0; i < known.length; ++i) {
        var at = agent.indexOf(known[i][0]);
        if (at >= 0) return stringToNewUTF8(known[i][1] + " " + agent.slice(at + known[i][0].length).split(/[. ]/)[0]);
    }
    return stringToNewUTF8("Browser");
});

EM_JS(char*, systemName, (), {
    var agent = navigator.userAgent;
    var name = /Android/.test(agent) ? "Android" : /iPhone|iPad|iPod/.test(agent) ? "iOS"
             : /Windows/.test(agent) ? "Windows" : /Mac OS X|Macintosh/.test(agent) ? "MacOSX"
             : /CrOS/.test(agent) ? "ChromeOS" : /Linux/.test(agent) ? "Linux" : "Other";
    return stringToNewUTF8(name);
});

// A finger as the main pointer: a phone or a tablet.
EM_JS(int, isHandheld, (), { return window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });
// clang-format on

std::string taken(char* text) {
    std::string result = text;
    std::free(text);
    return result;
}

}  // namespace

DeviceInfo queryDeviceInfo() {
    DeviceInfo info;
    const std::string browser = taken(browserName());
    const std::string system = taken(systemName());
    info.deviceModel = browser + " (" + system + ")";
    info.deviceTypeName = isHandheld() ? "Handheld" : "Desktop";
    info.deviceName = browser.substr(0, browser.find(' '));
    // The families the game tells apart; a phone's system is none of them.
    info.operatingSystemFamily = system == "Windows" || system == "MacOSX" || system == "Linux" ? system : "Other";
    info.appVersion = STACKORAMA_APP_VERSION;
    info.appCanQuit = false;
    return info;
}

}  // namespace engine
