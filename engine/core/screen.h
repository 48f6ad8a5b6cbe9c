// The size of the screen the game is drawn on, in pixels, as game code reads it.
//
// With a window the app keeps it equal to the window's framebuffer every frame; headless runs
// and tests see a fixed phone-shaped screen unless they set one. A Screen registers itself as
// a service of its engine for its lifetime; without one, the default size applies.
//
// It also carries whether the player is looking: the window's focus (always true headless), and
// how many times they looked away, which a reader compares with the count it saw last: in the
// browser a hidden page draws no frames, so a look away starts and ends between two of them.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Engine;

class Screen {
public:
    static constexpr glm::ivec2 kDefaultSize{540, 960};

    explicit Screen(Engine& engine, glm::ivec2 size = kDefaultSize);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Sizes below one pixel (a minimised window) are ignored: the last real size stays.
    void setSize(glm::ivec2 pixels);
    glm::ivec2 size() const { return size_; }
    void setFocused(bool focused) {
        if (focused_ && !focused) ++timesLookedAway_;
        focused_ = focused;
    }
    bool focused() const { return focused_; }
    int timesLookedAway() const { return timesLookedAway_; }

    // The screen of the running engine (Engine::active()), or kDefaultSize when it has none.
    static glm::ivec2 currentSize();
    static int width() { return currentSize().x; }
    static int height() { return currentSize().y; }
    // The running engine's screen has focus (true without a screen).
    static bool currentFocused();
    static int currentTimesLookedAway();

private:
    Engine& engine_;
    glm::ivec2 size_;
    bool focused_ = true;
    int timesLookedAway_ = 0;
};

}  // namespace engine
