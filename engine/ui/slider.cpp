/*
 * A press or drag becomes a fraction of the track's width, and every change of value_ goes through
 * setValue, which stores it, moves the anchors and then raises the event, so listeners see the
 * rectangles already updated. The track is the parent of the fill, or of the handle when no fill
 * is set.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_walk.h"

namespace engine {

void Slider::setValue(float value) {
    // NaN needs its own case because std::clamp would let it through, and it would then never
    // compare equal to value_.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (clamped == value_) return;
    value_ = clamped;
    showValue();
    onValueChanged.raise(value_);
}

void Slider::setFillRect(LayoutRect* fill) {
    fill_ = fill;
    showValue();
}

void Slider::setHandleRect(LayoutRect* handle) {
    handle_ = handle;
    showValue();
}

void Slider::showValue() {
    if (LayoutRect* fill = fill_.get()) fill->setAnchors({0.0f, fill->anchorMin().y}, {value_, fill->anchorMax().y});
    if (LayoutRect* handle = handle_.get()) handle->setAnchors({value_, handle->anchorMin().y}, {value_, handle->anchorMax().y});
}

void Slider::followPointer(Vec2 screen) {
    const LayoutRect* moving = fill_ ? fill_.get() : handle_.get();
    const SceneNode* trackNode = moving && moving->node().parent() ? moving->node().parent() : &node();
    const auto* track = trackNode->getComponent<LayoutRect>();
    // A track without width would make the division below meaningless.
    if (!track || track->width() <= 0.0f) return;
    const Vec2 local = screenToNode(*trackNode, screen);
    setValue((local.x - track->rect().min.x) / track->width());
}

void Slider::pointerDown(const PointerInfo& pointer) {
    Selectable::pointerDown(pointer);
    if (isInteractable()) followPointer(pointer.position);
}

void Slider::drag(const PointerInfo& pointer) {
    if (isInteractable()) followPointer(pointer.position);
}

}  // namespace engine
