// A scroll bar: a handle covering `size` of its track (the handle's parent), placed by a
// value from 0 to 1 (left to right, or bottom to top). Setting the value clamps it. While
// interactable the player drags the handle, or presses the track to bring the handle there.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class ScrollBarDirection { LeftToRight, BottomToTop };

class ScrollBar : public Selectable {
public:
    float value() const { return value_; }
    // Clamped to 0..1; raises onValueChanged when the value changes.
    void setValue(float value);
    Event<float> onValueChanged;

    // The fraction of the track the handle covers, 0..1.
    float size() const { return size_; }
    void setSize(float size);

    ScrollBarDirection direction() const { return direction_; }
    void setDirection(ScrollBarDirection direction);
    void setHandleRect(LayoutRect* handle);

protected:
    bool takesDrag() const override { return true; }
    void pointerDown(const PointerInfo& pointer) override;
    void drag(const PointerInfo& pointer) override;

private:
    int axis() const { return direction_ == ScrollBarDirection::LeftToRight ? 0 : 1; }
    void showValue();
    // Where the pointer is along the track, 0..1; false without a track.
    bool trackFraction(Vec2 screen, float& fraction) const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    ScrollBarDirection direction_ = ScrollBarDirection::LeftToRight;
    Handle<LayoutRect> handle_;
    float grab_ = 0.0f;  // where along the handle the pointer holds it, fraction of the track
};

}  // namespace engine
