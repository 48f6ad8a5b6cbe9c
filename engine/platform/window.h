// The game's one window with its OpenGL ES 3.0 context (GLFW underneath).
//
// The screen size the game reads is framebufferSize(): real pixels, which on a high-DPI screen
// are more than the window's size in screen units. F11 toggles fullscreen on the primary
// monitor and back to the windowed size and place. Keys, mouse and wheel go to input().
//
// Lifetime: GL objects (renderer, meshes, textures) belong to this window's context; destroy
// them before the window. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/input.h"

struct GLFWwindow;

namespace engine {

struct WindowSettings {
    std::string title = "Stackorama";
    glm::ivec2 size{540, 960};  // screen units; portrait like a phone
    int msaaSamples = 4;        // falls back to none when the display cannot multisample
    bool vsync = true;          // swap interval 1: 60 Hz on a 60 Hz display
    bool visible = true;
};

class Window;

// Either a window or the reason there is none (no display, no GL ES 3.0).
struct WindowOpenResult {
    std::unique_ptr<Window> window;
    std::string error;
};

class Window {
public:
    static WindowOpenResult open(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts the input frame, then delivers pending window events to input(). (In the browser
    // events arrive between frames by themselves, and the input frame starts at swapBuffers.)
    void pollEvents();
    void swapBuffers();

    bool shouldClose() const;
    void requestClose();  // the app's quit: the frame loop ends after this frame

    glm::ivec2 framebufferSize() const;  // pixels; the game's screen size
    glm::ivec2 windowSize() const;       // screen units
    // Resizes the window (screen units), leaving fullscreen first.
    void setSize(glm::ivec2 windowUnits);

    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen();

    bool focused() const { return focused_; }
    // Called with the new state whenever the window gains or loses focus.
    void setFocusCallback(std::function<void(bool focused)> callback) { focusCallback_ = std::move(callback); }

    int msaaSamples() const { return msaaSamples_; }  // samples the context was created with; 0 = none

    Input& input() { return input_; }
    const Input& input() const { return input_; }
    // A key going down or up, as the keyboard's own do: to input(), and F11 to fullscreen.
    void pressKey(Key key, bool down);

private:
    explicit Window(GLFWwindow* handle, int msaaSamples);
    void installCallbacks();
    void installPlatformCallbacks();
    void onKey(int glfwKey, int action);
    void onMouseButton(int button, int action);
    void onCursor(double x, double y);
    void onFocus(bool focused);
    glm::vec2 cursorInFramebuffer(double x, double y) const;

    GLFWwindow* handle_;
    int msaaSamples_;
    bool fullscreen_ = false;
    bool focused_ = false;
    glm::ivec2 windowedPosition_{0};
    glm::ivec2 windowedSize_{0};
    std::function<void(bool)> focusCallback_;
    Input input_;
};

}  // namespace engine
