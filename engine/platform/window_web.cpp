// The members of Window that differ in the browser. The page sizes the canvas to the window
// at the device's pixel ratio, and emscripten's GLFW gives the cursor in canvas pixels, so
// the canvas's size is both the framebuffer's and the window's.
#include <emscripten/html5.h>

#include "engine/core/log.h"
#include "engine/platform/window.h"

namespace engine {

void Window::installPlatformCallbacks() {
    // A hidden tab draws no frames and so pauses by itself; it also falls silent, as a window
    // that loses focus does.
    emscripten_set_visibilitychange_callback(this, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* window) {
        static_cast<Window*>(window)->onFocus(!event->hidden);
        return EM_FALSE;
    });
}

// The page delivers events between frames, not inside a poll: those since the last frame are
// already in input(), which keeps them until a tick has seen them.
void Window::pollEvents() {}

// The browser shows the frame when the frame's call returns.
void Window::swapBuffers() {}

glm::ivec2 Window::framebufferSize() const {
    glm::ivec2 size{0};
    emscripten_get_canvas_element_size("#canvas", &size.x, &size.y);
    return size;
}

glm::ivec2 Window::windowSize() const { return framebufferSize(); }

// The page sizes the canvas; a script's resize sets the canvas's pixels, until the page next does.
void Window::setSize(glm::ivec2 windowUnits) { emscripten_set_canvas_element_size("#canvas", windowUnits.x, windowUnits.y); }

// The browser's own fullscreen, of the whole page; Esc or the browser may leave it at any
// time, so the state is asked each time rather than remembered.
void Window::toggleFullscreen() {
    EmscriptenFullscreenChangeEvent status{};
    emscripten_get_fullscreen_status(&status);
    // Deferred to the key or tap that asked, since browsers grant fullscreen only inside one.
    const EMSCRIPTEN_RESULT result = status.isFullscreen ? emscripten_exit_fullscreen() : emscripten_request_fullscreen("#page", true);
    if (result != EMSCRIPTEN_RESULT_SUCCESS && result != EMSCRIPTEN_RESULT_DEFERRED)
        debugLog("[window] fullscreen: the browser refused (" + std::to_string(result) + ")");
    fullscreen_ = !status.isFullscreen;
}

}  // namespace engine
