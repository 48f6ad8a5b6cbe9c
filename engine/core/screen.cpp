/*
 * Registers itself as the engine's Screen service, where the static queries look it up; with no
 * engine or screen they answer kDefaultSize, focused and zero.
 */
#include "engine/core/screen.h"

#include "engine/core/engine.h"

namespace engine {

Screen::Screen(Engine& engine, glm::ivec2 size) : engine_(engine), size_(kDefaultSize) {
    setSize(size);
    engine_.setService<Screen>(this);
}

Screen::~Screen() {
    // Another screen may have registered since, and its entry must stay.
    if (engine_.service<Screen>() == this) engine_.setService<Screen>(nullptr);
}

void Screen::setSize(glm::ivec2 pixels) {
    // A size with a side below 1 is ignored and the last one kept.
    if (pixels.x >= 1 && pixels.y >= 1) size_ = pixels;
}

namespace {
const Screen* currentScreen() {
    const Engine* engine = Engine::active();
    return engine ? engine->service<Screen>() : nullptr;
}
}  // namespace

glm::ivec2 Screen::currentSize() {
    const Screen* screen = currentScreen();
    return screen ? screen->size() : kDefaultSize;
}

bool Screen::currentFocused() {
    const Screen* screen = currentScreen();
    return !screen || screen->focused();
}

int Screen::currentTimesLookedAway() {
    const Screen* screen = currentScreen();
    return screen ? screen->timesLookedAway() : 0;
}

}  // namespace engine
