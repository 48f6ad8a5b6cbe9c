/*
 * Shared arithmetic for layout groups: turns alignment and padding into a start offset, and
 * offsets into anchored positions.
 */
#include "engine/ui/layout_group.h"

namespace engine {

int LayoutGroup::layoutChildCount() const {
    int count = 0;
    forEachLayoutChild([&](const LayoutRect&) { ++count; });
    return count;
}

float LayoutGroup::alignmentAlong(int axis) const {
    // The enum's order forms a 3 by 3 table: MiddleRight is 5, so 5 % 3 = 2 gives 1.0 across and 5
    // / 3 = 1 gives 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float LayoutGroup::startOffset(int axis, float requiredSpace) const {
    const float surplus = ownSize()[axis] - (requiredSpace + paddingAlong(axis));
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * alignmentAlong(axis);
}

Vec2 LayoutGroup::ownSize() const {
    const auto* rect = getComponent<LayoutRect>();
    return rect ? rect->size() : Vec2(0.0f);
}

void LayoutGroup::placeChild(LayoutRect& child, int axis, float pos, float size) {
    Vec2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    child.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.setSizeDelta(sizeDelta);
    moveChild(child, axis, pos);
}

void LayoutGroup::moveChild(LayoutRect& child, int axis, float pos) {
    child.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    const float size = child.sizeDelta()[axis];
    Vec2 position = child.anchoredPosition();
    // Offsets run downward while y grows upward: top offset 10, height 20 and pivot 0.5 give -10 -
    // 10 = -20.
    position[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
    child.setAnchoredPosition(position);
}

}  // namespace engine
