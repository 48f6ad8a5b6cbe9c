// The members of Window that differ on the desktop: sizes, fullscreen and extra events.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/core/log.h"
#include "engine/platform/window.h"

namespace engine {

// The browser adds its own page events; GLFW tells the desktop everything.
void Window::installPlatformCallbacks() {}

// What arrives stays until a tick has seen it (Input): a frame may run no tick.
void Window::pollEvents() { glfwPollEvents(); }

void Window::swapBuffers() { glfwSwapBuffers(handle_); }

glm::ivec2 Window::framebufferSize() const {
    glm::ivec2 size{0};
    glfwGetFramebufferSize(handle_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size{0};
    glfwGetWindowSize(handle_, &size.x, &size.y);
    return size;
}

void Window::setSize(glm::ivec2 windowUnits) {
    // On a fullscreen window glfwSetWindowSize would change the desired video mode instead of a
    // windowed size, so fullscreen ends first. The size restored by that is replaced at once.
    if (fullscreen_) toggleFullscreen();
    glfwSetWindowSize(handle_, windowUnits.x, windowUnits.y);
}

void Window::toggleFullscreen() {
    if (fullscreen_) {
        glfwSetWindowMonitor(handle_, nullptr, windowedPosition_.x, windowedPosition_.y, windowedSize_.x, windowedSize_.y, 0);
        fullscreen_ = false;
        return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) {
        debugLog("[window] fullscreen: no monitor to go fullscreen on");
        return;
    }
    glfwGetWindowPos(handle_, &windowedPosition_.x, &windowedPosition_.y);
    windowedSize_ = windowSize();
    glfwSetWindowMonitor(handle_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    fullscreen_ = true;
}

}  // namespace engine
