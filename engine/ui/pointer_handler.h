// What a widget implements to react to the pointer. The input router sends a press (down,
// up, click) to the first component that takes presses on the hit graphic's node or above
// it, and a drag to the first that takes drags, so a button inside a scroll view is clicked
// while a drag that starts on it scrolls the view.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct PointerInfo {
    int pointerId = 0;
    Vec2 position{0.0f};       // screen pixels, origin bottom-left
    Vec2 pressPosition{0.0f};  // where it went down
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool takesPress() const { return false; }
    virtual bool takesDrag() const { return false; }

    // Enter and exit go to the press taker under the pointer as it moves.
    virtual void pointerEnter(const PointerInfo&) {}
    virtual void pointerExit(const PointerInfo&) {}
    virtual void pointerDown(const PointerInfo&) {}
    // Always follows a down, wherever the pointer is released (or when a drag takes over).
    virtual void pointerUp(const PointerInfo&) {}
    // After the up, when the pointer went down and up on this handler without dragging.
    virtual void pointerClick(const PointerInfo&) {}

    virtual void beginDrag(const PointerInfo&) {}
    virtual void drag(const PointerInfo&) {}
    virtual void endDrag(const PointerInfo&) {}
};

}  // namespace engine
