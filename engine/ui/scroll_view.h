// A scroll view: the player drags the content (a child of the viewport) around inside the
// viewport; released, it coasts and slows down. The content never leaves a gap at the
// viewport's edges: it is clamped on every enabled axis, and content smaller than the
// viewport sits where its pivot puts it (a pivot at the top keeps it at the top).
//
// Linked scroll bars show the position and the visible share, and move the content when the
// player drags them. Put a RectMask on the viewport to cut the content to it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/scroll_bar.h"

namespace engine {

class ScrollView : public Component, public PointerHandler {
public:
    Handle<LayoutRect> content;
    Handle<LayoutRect> viewport;  // empty: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // The part of the coasting speed left after one second.
    float decelerationRate = 0.135f;
    Handle<ScrollBar> horizontalScrollBar;
    Handle<ScrollBar> verticalScrollBar;

    // 0 at the left / bottom end of the content, 1 at the right / top end; 0 on an axis where
    // the content fits the viewport.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = Vec2(0.0f); }

protected:
    void onLateUpdate() override;
    void onDisable() override;

    bool takesPress() const override { return true; }
    bool takesDrag() const override { return true; }
    void pointerDown(const PointerInfo& pointer) override;
    void beginDrag(const PointerInfo& pointer) override;
    void drag(const PointerInfo& pointer) override;
    void endDrag(const PointerInfo& pointer) override;

private:
    LayoutRect* viewRect() const;
    // Content and viewport, both in the viewport's units; false when either is missing.
    bool bounds(Rect& contentBounds, Rect& viewBounds) const;
    // Moves the content's anchored position there, pulled back inside the limits; returns
    // the pull on each axis.
    Vec2 moveContentTo(Vec2 anchoredPosition);
    Vec2 pointerInView(Vec2 screen) const;
    void syncScrollBars();
    void syncScrollBar(ScrollBar* bar, int axis, float& shownValue, const Rect& contentBounds, const Rect& viewBounds);

    bool dragging_ = false;
    Vec2 velocity_{0.0f};
    Vec2 dragStartPointer_{0.0f};
    Vec2 dragStartContent_{0.0f};
    Vec2 lastPosition_{0.0f};
    Vec2 shownBarValues_{-1.0f};
};

}  // namespace engine
