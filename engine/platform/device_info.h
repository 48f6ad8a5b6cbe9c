// What the platform says about the machine and the build, for analytics and the about panel.
#pragma once

#include <string>

namespace engine {

// In the browser the machine is the browser's: its name and version for the model and the
// name, "Handheld" where the main pointer is a finger, the family read from the user agent.
struct DeviceInfo {
    std::string deviceModel;            // the board's product name, the CPU family when unknown; "Chrome 120 (Android)"
    std::string deviceTypeName;         // "Desktop" or "Handheld"
    std::string deviceName;             // the host name; the browser's name
    std::string operatingSystemFamily;  // "Linux", "Windows", "MacOSX" or "Other"
    std::string appVersion;             // the build's version text, e.g. "0.1.0"
    int graphicsQualityLevel = 2;       // 0 (lowest) to 5 (highest)
    bool appCanQuit = true;             // false in the browser, where a page has nothing to close
};

DeviceInfo queryDeviceInfo();

}  // namespace engine
