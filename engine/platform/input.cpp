/*
 * Gathers injected events into state that the game polls. Held buttons and the pointer position
 * persist across ticks, while edges, the event list and the scroll sum last until beginFrame()
 * clears them.
 */
#include "engine/platform/input.h"

#include <cassert>

#include <glm/vec2.hpp>

namespace engine {

std::optional<Key> keyNamed(std::string_view name) {
    for (std::size_t i = 0; i < keyCount; ++i)
        if (keyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

// Edges accumulate until cleared: a Down and Up between two ticks leave pressed and released both
// true, with down false.
void Input::Button::set(bool nowDown) {
    if (nowDown == down) return;  // key repeat or a duplicate report changes nothing
    down = nowDown;
    (nowDown ? pressed : released) = true;
}

void Input::beginFrame() {
    // down stays as it is, so a held key still reads as held but gives no second press.
    for (Button& key : keys_) key.pressed = key.released = false;
    pointer_.pressed = pointer_.released = false;
    pointerEvents_.clear();
    scrollWheel_ = 0.0f;
}

void Input::injectPointer(const PointerEvent& event) {
    pointerEvents_.push_back(event);
    // Other fingers must not move or release the primary pointer.
    if (event.pointerId != 0) return;
    pointerPosition_ = event.position;
    if (event.phase != PointerPhase::Move) pointer_.set(event.phase == PointerPhase::Down);
}

void Input::injectKey(Key key, bool down) { keys_[static_cast<std::size_t>(key)].set(down); }

// Summed, so several wheel reports before one tick all count.
void Input::injectScroll(float notches) { scrollWheel_ += notches; }

bool Input::keyDown(Key key) const { return keys_[static_cast<std::size_t>(key)].down; }
bool Input::keyPressed(Key key) const { return keys_[static_cast<std::size_t>(key)].pressed; }
bool Input::keyReleased(Key key) const { return keys_[static_cast<std::size_t>(key)].released; }

bool Input::pointerDown() const { return pointer_.down; }
bool Input::pointerPressed() const { return pointer_.pressed; }
bool Input::pointerReleased() const { return pointer_.released; }
glm::vec2 Input::pointerPosition() const { return pointerPosition_; }

float Input::axis(std::string_view name) const {
    if (name == scrollWheelAxis) return scrollWheel_;
    assert(false && "unknown input axis");
    // Reached when asserts are compiled out: an unknown axis reads as zero.
    return 0.0f;
}

glm::vec2 windowToFramebufferPixels(glm::vec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return glm::vec2(0.0f);  // minimised
    const glm::vec2 scale = glm::vec2(framebufferSize) / glm::vec2(windowSize);
    // Flips y before scaling: cursor (100, 50) in an 800x600 window with a 1600x1200 framebuffer
    // gives (200, 1100).
    return {cursor.x * scale.x, (static_cast<float>(windowSize.y) - cursor.y) * scale.y};
}

}  // namespace engine
