/*
 * Turns pointer positions into a value, and the value into anchors for the handle. A press stores
 * in grab_ where the handle is held, and each later drag subtracts it, so the down has to come
 * before the drag. Value changes go through setValue, which places the handle before it raises the
 * event.
 */
#include "engine/ui/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_walk.h"

namespace engine {
namespace {

// NaN becomes 0, since std::clamp would let it through.
float clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void ScrollBar::setValue(float value) {
    const float clamped = clamp01(value);
    if (clamped == value_) return;
    value_ = clamped;
    showValue();
    onValueChanged.raise(value_);
}

void ScrollBar::setSize(float size) {
    size_ = clamp01(size);
    showValue();
}

void ScrollBar::setDirection(ScrollBarDirection direction) {
    direction_ = direction;
    showValue();
}

void ScrollBar::setHandleRect(LayoutRect* handle) {
    handle_ = handle;
    showValue();
}

void ScrollBar::showValue() {
    LayoutRect* handle = handle_.get();
    if (!handle) return;
    Vec2 low(0.0f), high(1.0f);
    // Value 0.5 with size 0.2 puts the handle from 0.4 to 0.6 of the track.
    low[axis()] = value_ * (1.0f - size_);
    high[axis()] = low[axis()] + size_;
    handle->setAnchors(low, high);
}

bool ScrollBar::trackFraction(Vec2 screen, float& fraction) const {
    const SceneNode* trackNode = handle_ ? handle_->node().parent() : nullptr;
    const auto* track = trackNode ? trackNode->getComponent<LayoutRect>() : nullptr;
    if (!track || track->size()[axis()] <= 0.0f) return false;
    const Vec2 local = screenToNode(*trackNode, screen);
    fraction = (local[axis()] - track->rect().min[axis()]) / track->size()[axis()];
    return true;
}

void ScrollBar::pointerDown(const PointerInfo& pointer) {
    Selectable::pointerDown(pointer);
    float at = 0.0f;
    if (!isInteractable() || !trackFraction(pointer.position, at)) return;
    const float handleStart = value_ * (1.0f - size_);
    if (at >= handleStart && at <= handleStart + size_) {
        grab_ = at - handleStart;
        return;
    }
    grab_ = size_ * 0.5f;
    drag(pointer);
}

void ScrollBar::drag(const PointerInfo& pointer) {
    float at = 0.0f;
    if (!isInteractable() || !trackFraction(pointer.position, at)) return;
    // A handle that fills the track has no room to travel, and the division below would be by
    // zero.
    if (size_ >= 1.0f) return;
    // Pointer at 0.7, grab 0.1, size 0.2: 0.6 / 0.8 = 0.75.
    setValue((at - grab_) / (1.0f - size_));
}

}  // namespace engine
