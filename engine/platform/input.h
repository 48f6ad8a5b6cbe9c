// Input state the game reads once per tick: the pointer (mouse or first finger), a few keys
// and named axes. Every source (GLFW callbacks, a touch driver, a test, a bot) feeds the same
// inject* calls, so all of them exercise one path.
//
// Tick contract: what is injected between ticks (pressed/released edges, the event list,
// per-tick axes) is what the next tick sees, and only that tick: added to the engine as a
// TickInput, the input forgets it after each tick (afterTick), so a frame that runs two ticks
// takes a tap once and a frame that runs none keeps it for the next. beginFrame() forgets it
// at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/tick_input.h"

namespace engine {

enum class Key : std::uint8_t { Space, Enter, Escape, F11, Left, Right, Up, Down };
inline constexpr std::size_t keyCount = 8;

// Each key by the name on the keyboard, in the order of Key: the one list scripts, usage texts
// and logs take the keys' names from.
inline constexpr std::array<std::string_view, keyCount> keyNames{"Space", "Enter", "Escape", "F11", "Left", "Right", "Up", "Down"};
inline constexpr std::string_view keyName(Key key) { return keyNames[static_cast<std::size_t>(key)]; }
// The key with that name (case as in keyNames); none for any other text.
std::optional<Key> keyNamed(std::string_view name);

enum class PointerPhase : std::uint8_t { Down, Up, Move };

// position: framebuffer pixels, origin at the bottom-left corner of the framebuffer.
// pointerId 0 is the primary pointer (the mouse, or the first finger of a touch screen);
// the down/pressed/position queries below follow it. Other ids only appear in the event list.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    glm::vec2 position{0.0f};
    int pointerId = 0;
};

class Input : public TickInput {
public:
    // The wheel's per-tick delta: positive when turned away from the user, one unit per notch.
    static constexpr std::string_view scrollWheelAxis = "Mouse ScrollWheel";

    void beginFrame();
    void beforeTick() override {}
    void afterTick() override { beginFrame(); }

    void injectPointer(const PointerEvent& event);
    void injectKey(Key key, bool down);
    void injectScroll(float notches);

    bool keyDown(Key key) const;      // held now
    bool keyPressed(Key key) const;   // went down since the last tick
    bool keyReleased(Key key) const;  // went up since the last tick

    bool pointerDown() const;
    bool pointerPressed() const;
    bool pointerReleased() const;
    glm::vec2 pointerPosition() const;  // last known, also while hovering
    // Every pointer event for this tick in arrival order (a tap shorter than a tick shows as
    // both pressed and released, and here as Down then Up).
    std::span<const PointerEvent> pointerEvents() const { return pointerEvents_; }

    // Named axis value for this tick; asserts on a name that is not an axis.
    float axis(std::string_view name) const;

private:
    struct Button {
        bool down = false;
        bool pressed = false;
        bool released = false;
        void set(bool nowDown);
    };

    std::array<Button, keyCount> keys_{};
    Button pointer_{};
    glm::vec2 pointerPosition_{0.0f};
    std::vector<PointerEvent> pointerEvents_;
    float scrollWheel_ = 0.0f;
};

// Maps a cursor position in window coordinates (origin top-left, screen units) to framebuffer
// pixels with the origin bottom-left; the two differ on high-DPI screens.
glm::vec2 windowToFramebufferPixels(glm::vec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize);

}  // namespace engine
