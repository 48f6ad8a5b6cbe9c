/*
 * Checks that opening a window without a display gives a null window and an error text, and that
 * the device description fits a Linux desktop.
 */
#include "engine/platform/device_info.h"
#include "engine/platform/window.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowWithoutDisplay, OpenReturnsAnErrorInsteadOfCrashing) {
    // Both the X11 and the Wayland variable have to go, or a window could still open. They stay
    // unset for the rest of this process.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    WindowOpenResult result = Window::open();
    EXPECT_EQ(result.window, nullptr);
    EXPECT_NE(result.error.find("display"), std::string::npos) << result.error;

    // A second attempt fails the same way: the first failure left nothing half started.
    EXPECT_EQ(Window::open().window, nullptr);
}

TEST(DeviceInfo, DescribesThisDesktopBuild) {
    const DeviceInfo info = queryDeviceInfo();
    EXPECT_EQ(info.deviceTypeName, "Desktop");
    EXPECT_EQ(info.operatingSystemFamily, "Linux");
    EXPECT_EQ(info.appVersion, STACKORAMA_TEST_APP_VERSION);
    // Model and name differ from machine to machine, so they only have to be filled in.
    EXPECT_FALSE(info.deviceModel.empty());
    EXPECT_FALSE(info.deviceName.empty());
    EXPECT_EQ(info.graphicsQualityLevel, 2);
    EXPECT_TRUE(info.appCanQuit) << "a desktop app closes itself";
}

}  // namespace
}  // namespace engine
