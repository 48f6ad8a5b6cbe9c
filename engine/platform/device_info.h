// What the platform says about the machine and the build, for analytics and the about panel.
#pragma once

#include <string>

namespace engine {

struct DeviceInfo {
    std::string deviceModel;             // e.g. the board's product name; the CPU family when unknown
    std::string deviceTypeName;          // "Desktop" on this platform
    std::string deviceName;              // the host name
    std::string operatingSystemFamily;   // "Linux"
    std::string appVersion;              // the build's version text, e.g. "0.1.0"
    int graphicsQualityLevel = 2;        // 0 (lowest) to 5 (highest)
};

DeviceInfo queryDeviceInfo();

}  // namespace engine
