/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and turns GLFW's C callbacks into calls on the
 * Window that owns the handle. open() starts GLFW, tries several configurations until one works,
 * makes the context current and installs the callbacks last. Those callbacks find their Window
 * through the handle's user pointer. Key, left-button, cursor and wheel events end in input_, with
 * cursor positions converted to framebuffer pixels on the way. GLFW reports errors through its own
 * callback, so their text waits in one shared string until open() collects it.
 */
#include "engine/platform/window.h"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Holds one message only: a later error replaces an earlier one, so after several failed attempts
// the last is reported.
std::string lastGlfwError;

void rememberGlfwError(int code, const char* description) {
    lastGlfwError = description ? description : "unknown error " + std::to_string(code);
}

std::string takeGlfwError() {
    std::string error = lastGlfwError.empty() ? "no details from GLFW" : std::move(lastGlfwError);
    // A moved-from string has unspecified contents, so it is cleared explicitly; otherwise stale
    // text could show up in the next failure.
    lastGlfwError.clear();
    return error;
}

std::optional<Key> keyFromGlfw(int glfwKey) {
    switch (glfwKey) {
    case GLFW_KEY_SPACE:
        return Key::Space;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        return Key::Enter;
    case GLFW_KEY_ESCAPE:
        return Key::Escape;
    case GLFW_KEY_F11:
        return Key::F11;
    case GLFW_KEY_LEFT:
        return Key::Left;
    case GLFW_KEY_RIGHT:
        return Key::Right;
    case GLFW_KEY_UP:
        return Key::Up;
    case GLFW_KEY_DOWN:
        return Key::Down;
    default:
        return std::nullopt;
    }
}

// GLFW stays initialised from the first successful start until the process exits. Closing the
// display connection between windows would let an X server with no other clients reset itself
// (Xvfb does), and a window opened during the reset fails.
bool startGlfw() {
    // Stays false after a failed glfwInit, so a later open() tries again. Once true it also keeps
    // glfwTerminate from being registered twice.
    static bool started = false;
    if (!started && glfwInit() == GLFW_TRUE) {
        started = true;
        std::atexit(glfwTerminate);
    }
    return started;
}

Window& windowOf(GLFWwindow* handle) { return *static_cast<Window*>(glfwGetWindowUserPointer(handle)); }

// Mesa under Xvfb or Wayland sometimes offers GL ES only through EGL, and some displays have
// no multisampled configs: try the preferred combination first, then the fallbacks.
GLFWwindow* createWithFallbacks(const WindowSettings& settings, int& samplesUsed) {
    std::vector<int> sampleChoices{settings.msaaSamples};
    // With 4 samples the attempts run native/4, native/0, EGL/4, EGL/0. With 0 there is no second
    // choice, so each API is tried once.
    if (settings.msaaSamples > 0) sampleChoices.push_back(0);
    for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
        for (int samples : sampleChoices) {
            // Hints persist from one glfwCreateWindow call to the next, so each attempt starts
            // from the defaults.
            glfwDefaultWindowHints();
            glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
            glfwWindowHint(GLFW_SAMPLES, samples);
            glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
#ifdef GLFW_SCALE_TO_MONITOR  // GLFW 3.3; the browser's GLFW sizes its canvas from the page
            glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
            glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
            if (GLFWwindow* handle = glfwCreateWindow(settings.size.x, settings.size.y, settings.title.c_str(), nullptr, nullptr)) {
                samplesUsed = samples;
                return handle;
            }
        }
    }
    return nullptr;
}

}  // namespace

WindowOpenResult Window::open(const WindowSettings& settings) {
    // GLFW accepts this callback before glfwInit, and it must come first for the reason of a
    // failed start to be caught.
    glfwSetErrorCallback(rememberGlfwError);
    if (!startGlfw()) {
        std::string error = "cannot start GLFW (is there a display?): " + takeGlfwError();
        debugLog("[window] " + error);
        return {nullptr, std::move(error)};
    }
    int samples = 0;
    GLFWwindow* handle = createWithFallbacks(settings, samples);
    if (!handle) {
        std::string error = "cannot create an OpenGL ES 3.0 window: " + takeGlfwError();
        debugLog("[window] " + error);
        return {nullptr, std::move(error)};
    }
    takeGlfwError();  // failed attempts before the one that worked are not errors
    glfwMakeContextCurrent(handle);
    // The swap interval applies to the current context, so the context has to be made current
    // before this.
    glfwSwapInterval(settings.vsync ? 1 : 0);
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Window> window(new Window(handle, samples));
    window->installCallbacks();
    return {std::move(window), {}};
}

// Asks for the focus state directly, because the focus callback is not installed yet and reports
// only later changes.
Window::Window(GLFWwindow* handle, int msaaSamples)
    : handle_(handle), msaaSamples_(msaaSamples), focused_(glfwGetWindowAttrib(handle, GLFW_FOCUSED) != 0) {}

Window::~Window() { glfwDestroyWindow(handle_); }

void Window::installCallbacks() {
    // windowOf() dereferences this pointer unchecked, so it is set before any callback can run.
    // Window can be neither copied nor moved, so the address holds for its whole life.
    glfwSetWindowUserPointer(handle_, this);
    glfwSetKeyCallback(handle_, [](GLFWwindow* w, int key, int, int action, int) { windowOf(w).onKey(key, action); });
    glfwSetMouseButtonCallback(handle_, [](GLFWwindow* w, int button, int action, int) { windowOf(w).onMouseButton(button, action); });
    glfwSetCursorPosCallback(handle_, [](GLFWwindow* w, double x, double y) { windowOf(w).onCursor(x, y); });
    glfwSetScrollCallback(handle_, [](GLFWwindow* w, double, double y) { windowOf(w).input().injectScroll(static_cast<float>(y)); });
    glfwSetWindowFocusCallback(handle_, [](GLFWwindow* w, int focused) { windowOf(w).onFocus(focused != 0); });
    installPlatformCallbacks();
}

bool Window::shouldClose() const { return glfwWindowShouldClose(handle_) != 0; }

void Window::requestClose() { glfwSetWindowShouldClose(handle_, GLFW_TRUE); }

void Window::onKey(int glfwKey, int action) {
    // A held key counts as one press and one release; repeats would also flip fullscreen over and
    // over while F11 is held.
    if (action == GLFW_REPEAT) return;
    const std::optional<Key> key = keyFromGlfw(glfwKey);
    if (key) pressKey(*key, action == GLFW_PRESS);
}

void Window::pressKey(Key key, bool down) {
    input_.injectKey(key, down);
    if (key == Key::F11 && down) toggleFullscreen();
}

void Window::onMouseButton(int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0.0;
    double y = 0.0;
    // GLFW's button event carries no position, so the cursor is queried here.
    glfwGetCursorPos(handle_, &x, &y);
    input_.injectPointer({action == GLFW_PRESS ? PointerPhase::Down : PointerPhase::Up, cursorInFramebuffer(x, y)});
}

void Window::onCursor(double x, double y) { input_.injectPointer({PointerPhase::Move, cursorInFramebuffer(x, y)}); }

void Window::onFocus(bool focused) {
    // Stored before the callback runs, so a callback that reads focused() sees the new state.
    focused_ = focused;
    if (focusCallback_) focusCallback_(focused);
}

// Both sizes are read afresh for each event, so a resize or a fullscreen switch affects the very
// next position.
glm::vec2 Window::cursorInFramebuffer(double x, double y) const {
    return windowToFramebufferPixels({static_cast<float>(x), static_cast<float>(y)}, windowSize(), framebufferSize());
}

}  // namespace engine
