// A slider: a value from 0 to 1 shown by a fill rectangle (and optionally a handle) that
// spans that fraction of the track, left to right. Setting the value clamps it. While
// interactable the player sets it by pressing or dragging along the track.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    float value() const { return value_; }
    // Clamped to 0..1; raises onValueChanged when the value changes.
    void setValue(float value);
    Event<float> onValueChanged;

    // The fill spans the track from its left edge to the value; its parent is the track.
    void setFillRect(LayoutRect* fill);
    // The handle is centred on the value across the track (its parent).
    void setHandleRect(LayoutRect* handle);

protected:
    bool takesDrag() const override { return true; }
    void pointerDown(const PointerInfo& pointer) override;
    void drag(const PointerInfo& pointer) override;

private:
    void showValue();
    void followPointer(Vec2 screen);

    float value_ = 0.0f;
    Handle<LayoutRect> fill_;
    Handle<LayoutRect> handle_;
};

}  // namespace engine
