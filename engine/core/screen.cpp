/*
 * Holds a pixel size of at least 1 by 1 and registers itself with its engine, where the static
 * readers look it up on each call.
 */
#include "engine/core/screen.h"

#include "engine/core/engine.h"

namespace engine {

// Starting from the default leaves 540 by 960 when the size passed is rejected.
Screen::Screen(Engine& engine, glm::ivec2 size) : engine_(engine), size_(kDefaultSize) {
    setSize(size);
    engine_.setService<Screen>(this);
}

Screen::~Screen() {
    // Another Screen may have registered since; its entry must stay.
    if (engine_.service<Screen>() == this) engine_.setService<Screen>(nullptr);
}

void Screen::setSize(glm::ivec2 pixels) {
    if (pixels.x >= 1 && pixels.y >= 1) size_ = pixels;
}

glm::ivec2 Screen::currentSize() {
    const Engine* engine = Engine::active();
    const Screen* screen = engine ? engine->service<Screen>() : nullptr;
    return screen ? screen->size() : kDefaultSize;
}

bool Screen::currentFocused() {
    const Engine* engine = Engine::active();
    const Screen* screen = engine ? engine->service<Screen>() : nullptr;
    return !screen || screen->focused();
}

}  // namespace engine
