/*
 * Scrolls a content rectangle behind a view by dragging, by the speed left after a drag and by
 * scroll bars. These all move it through moveContentTo, which pulls the content back wherever a
 * gap would open at a view edge. The late update measures speed during a drag and spends it
 * afterwards, clamps the content again, and last brings the scroll bars and the content into
 * agreement.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_walk.h"

namespace engine {
namespace {

// Decay only multiplies the speed by a factor, so an axis slower than this is brought to rest
// explicitly.
constexpr float kStopSpeed = 1.0f;  // UI units per second

}  // namespace

LayoutRect* ScrollView::viewRect() const { return viewport ? viewport.get() : getComponent<LayoutRect>(); }

// Gives both rectangles in the view node's units. The content's local position and scale are used
// directly, so it has to be a direct child of the view's node; its rotation is not taken into
// account.
bool ScrollView::bounds(Rect& contentBounds, Rect& viewBounds) const {
    const LayoutRect* view = viewRect();
    const LayoutRect* moved = content.get();
    if (!view || !moved) return false;
    viewBounds = view->rect();
    const Vec2 scale(moved->node().localScale());
    const Rect own = moved->rect();
    contentBounds = {Vec2(moved->node().localPosition()) + own.min * scale, own.size * scale};
    // Content smaller than the view is treated as filling it, grown about its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // In a view 300 high, content 200 high with its pivot at the top (1) has its lower edge
        // moved down by 100, so its top edge counts as before and is what gets aligned with the
        // view's top.
        const float missing = viewBounds.size[axis] - contentBounds.size[axis];
        if (missing > 0.0f) {
            contentBounds.min[axis] -= missing * moved->pivot()[axis];
            contentBounds.size[axis] = viewBounds.size[axis];
        }
    }
    return true;
}

Vec2 ScrollView::moveContentTo(Vec2 anchoredPosition) {
    LayoutRect* moved = content.get();
    if (!moved) return Vec2(0.0f);
    const Vec2 current = moved->anchoredPosition();
    if (!horizontal) anchoredPosition.x = current.x;
    if (!vertical) anchoredPosition.y = current.y;
    moved->setAnchoredPosition(anchoredPosition);
    Rect contentBounds, viewBounds;
    // Read after the move, as the bounds follow the node's position. Without a view both stay
    // empty and nothing is pulled.
    bounds(contentBounds, viewBounds);
    Vec2 pull(0.0f);
    const bool scrolls[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls[axis]) continue;
        // At most one gap is positive, since the content counts as at least as large as the view.
        // For a view 0..300, content at -250..250 leaves 50 at the end and is pulled to -200..300.
        const float gapAtStart = contentBounds.min[axis] - viewBounds.min[axis];
        const float gapAtEnd = viewBounds.max()[axis] - contentBounds.max()[axis];
        if (gapAtStart > 0.0f) pull[axis] = -gapAtStart;
        else if (gapAtEnd > 0.0f) pull[axis] = gapAtEnd;
    }
    if (pull != Vec2(0.0f)) moved->setAnchoredPosition(anchoredPosition + pull);
    return pull;
}

Vec2 ScrollView::normalizedPosition() const {
    Rect contentBounds, viewBounds;
    if (!bounds(contentBounds, viewBounds)) return Vec2(0.0f);
    Vec2 position(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = contentBounds.size[axis] - viewBounds.size[axis];
        // For a view 0..300 and content -50..450, 200 units are hidden and the position is 50 /
        // 200 = 0.25. An axis with nothing hidden reports 0.
        if (hidden > 0.0f) position[axis] = (viewBounds.min[axis] - contentBounds.min[axis]) / hidden;
    }
    return position;
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    Rect contentBounds, viewBounds;
    if (!bounds(contentBounds, viewBounds)) return;
    Vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = contentBounds.size[axis] - viewBounds.size[axis];
        // The inverse of normalizedPosition; values outside 0..1 are caught by the clamping in
        // moveContentTo.
        if (hidden > 0.0f) shift[axis] = (viewBounds.min[axis] - position[axis] * hidden) - contentBounds.min[axis];
    }
    moveContentTo(content->anchoredPosition() + shift);
}

Vec2 ScrollView::pointerInView(Vec2 screen) const {
    const LayoutRect* view = viewRect();
    // Measured in the view and not in the content, whose own units would shift along with the
    // drag.
    return view ? screenToNode(view->node(), screen) : screen;
}

void ScrollView::pointerDown(const PointerInfo&) { stopMovement(); }

void ScrollView::beginDrag(const PointerInfo& pointer) {
    if (!content) return;
    dragging_ = true;
    stopMovement();
    // From where the pointer went down, so the content stays under it despite the threshold.
    dragStartPointer_ = pointerInView(pointer.pressPosition);
    dragStartContent_ = content->anchoredPosition();
    lastPosition_ = dragStartContent_;
}

void ScrollView::drag(const PointerInfo& pointer) {
    if (dragging_) moveContentTo(dragStartContent_ + pointerInView(pointer.position) - dragStartPointer_);
}

void ScrollView::endDrag(const PointerInfo&) { dragging_ = false; }

// Clears the drag as well, so that movement does not carry on when the view is enabled again.
void ScrollView::onDisable() {
    dragging_ = false;
    stopMovement();
}

void ScrollView::onLateUpdate() {
    LayoutRect* moved = content.get();
    if (!moved) return;
    const float dt = engine().time().deltaTime();
    // A frame without elapsed time would divide by zero in the speed below.
    if (dt > 0.0f) {
        const Vec2 position = moved->anchoredPosition();
        // Holding the pointer still blends the speed towards zero, so a release after a pause
        // hardly glides. Without inertia the speed stays at the zero set by beginDrag.
        if (dragging_ && inertia) {
            // Smoothed over about a tenth of a second, so the release keeps the recent speed.
            velocity_ = glm::mix(velocity_, (position - lastPosition_) / dt, std::min(dt * 10.0f, 1.0f));
        } else if (!dragging_ && velocity_ != Vec2(0.0f)) {
            const Vec2 pull = moveContentTo(position + velocity_ * dt);
            // The rate is the share of speed left after one second, whatever the frame rate: at
            // 0.25, half the speed remains after half a second. An axis that was pulled back at an
            // edge stops at once.
            velocity_ *= std::pow(decelerationRate, dt);
            for (int axis = 0; axis < 2; ++axis)
                if (pull[axis] != 0.0f || std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
        }
    }
    // The content or the viewport may have changed size since the last frame.
    moveContentTo(moved->anchoredPosition());
    // Taken after clamping, so the next speed sample starts from where the content really ended
    // up.
    lastPosition_ = moved->anchoredPosition();
    syncScrollBars();
}

void ScrollView::syncScrollBars() {
    Rect contentBounds, viewBounds;
    if (!bounds(contentBounds, viewBounds)) return;
    syncScrollBar(horizontalScrollBar.get(), 0, shownBarValues_.x, contentBounds, viewBounds);
    syncScrollBar(verticalScrollBar.get(), 1, shownBarValues_.y, contentBounds, viewBounds);
}

// A bar whose value differs from the one shown last was moved by the player: the content
// follows it. Then the bar shows where the content is.
void ScrollView::syncScrollBar(ScrollBar* bar, int axis, float& shownValue, const Rect& contentBounds, const Rect& viewBounds) {
    if (!bar) return;
    // A negative shown value means there is nothing to compare with, so the bar takes the
    // content's position instead of moving it.
    if (shownValue >= 0.0f && bar->value() != shownValue) {
        Vec2 position = normalizedPosition();
        position[axis] = bar->value();
        setNormalizedPosition(position);
    }
    // Only the sizes of the bounds are used from here on: the content may just have moved, so its
    // position is read afresh.
    const float total = contentBounds.size[axis];
    bar->setSize(total > 0.0f ? viewBounds.size[axis] / total : 1.0f);
    bar->setValue(normalizedPosition()[axis]);
    // Read back from the bar, which may have clamped it; otherwise the next frame would take the
    // difference for a move by the player.
    shownValue = bar->value();
}

}  // namespace engine
