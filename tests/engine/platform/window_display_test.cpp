// Needs a display; CTest runs it under its own Xvfb.
#include "engine/platform/window.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class WindowDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOpenResult result = Window::open();
        // A skip in SetUp keeps the test body from running, so no test touches the null window.
        if (!result.window) GTEST_SKIP() << "no display to open a window on: " << result.error;
        window = std::move(result.window);
    }
    std::unique_ptr<Window> window;
};

TEST_F(WindowDisplayTest, OpensPortraitAndReportsFramebufferPixels) {
    window->pollEvents();
    EXPECT_EQ(window->windowSize(), glm::ivec2(540, 960));
    const glm::ivec2 pixels = window->framebufferSize();
    EXPECT_GE(pixels.x, 540);
    // Cross-multiplied to compare the shapes in whole numbers: a 1080x1920 framebuffer gives 1080
    // * 960 = 1920 * 540.
    EXPECT_EQ(pixels.x * 960, pixels.y * 540) << "framebuffer keeps the window's shape";
    EXPECT_FALSE(window->shouldClose());
}

TEST_F(WindowDisplayTest, RequestCloseEndsTheLoop) {
    window->requestClose();
    EXPECT_TRUE(window->shouldClose());
}

TEST_F(WindowDisplayTest, FullscreenToggleRestoresTheWindowedSize) {
    window->toggleFullscreen();
    // The new size arrives as window system events, so they are polled before the size is read.
    window->pollEvents();
    ASSERT_TRUE(window->fullscreen());
    // Holds on a screen that is not itself 540x960.
    EXPECT_NE(window->windowSize(), glm::ivec2(540, 960));
    window->toggleFullscreen();
    window->pollEvents();
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->windowSize(), glm::ivec2(540, 960));
}

// A frame may run no tick: what the window took in waits for the tick that sees it.
TEST_F(WindowDisplayTest, APressStaysUntilATickHasSeenIt) {
    window->input().injectKey(Key::Enter, true);
    // Polling alone must not end the press. Only the afterTick() below marks it as seen, and the
    // poll after that drops the edge while the key stays down.
    window->pollEvents();
    EXPECT_TRUE(window->input().keyPressed(Key::Enter));
    window->input().afterTick();
    window->pollEvents();
    EXPECT_TRUE(window->input().keyDown(Key::Enter));
    EXPECT_FALSE(window->input().keyPressed(Key::Enter));
}

}  // namespace
}  // namespace engine
