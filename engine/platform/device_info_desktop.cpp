/*
 * Gathers the machine's description from the DMI product name, uname and gethostname, with a fixed
 * text when a call fails. The quality level is left at DeviceInfo's default.
 */
#include "engine/platform/device_info.h"

#include <fstream>

#include <sys/utsname.h>
#include <unistd.h>

#ifndef STACKORAMA_APP_VERSION
#error "STACKORAMA_APP_VERSION must be defined by the build"
#endif

namespace engine {
namespace {

std::string firstLineOf(const char* path) {
    std::ifstream file(path);
    std::string line;
    // A file that cannot be opened leaves line empty, which deviceModel() takes as unknown.
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string deviceModel() {
    std::string model = firstLineOf("/sys/devices/virtual/dmi/id/product_name");
    if (!model.empty()) return model;
    utsname system{};
    return uname(&system) == 0 ? std::string(system.machine) : std::string("PC");
}

std::string hostName() {
    char name[256] = {};
    // One byte is held back so that the zeroed last byte ends a name cut off at 255 characters.
    if (gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

}  // namespace

DeviceInfo queryDeviceInfo() {
    DeviceInfo info;
    info.deviceModel = deviceModel();
    info.deviceTypeName = "Desktop";
    info.deviceName = hostName();
    info.operatingSystemFamily = "Linux";
    info.appVersion = STACKORAMA_APP_VERSION;
    return info;
}

}  // namespace engine
