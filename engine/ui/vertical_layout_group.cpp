/*
 * Measures a column of children and then places them, one axis at a time. sizes reports what the
 * group needs and arrange divides what it was given; both read each child through childSizes, so
 * measuring and placing follow the same rules. Across the column the largest child decides, while
 * down it the children's sizes add up with spacing and padding.
 */
#include "engine/ui/vertical_layout_group.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kAcross = 0;

}  // namespace

LayoutSizes VerticalLayoutGroup::childSizes(const LayoutRect& child, int axis) const {
    const bool controlled = axis == kAcross ? childControlWidth : childControlHeight;
    if (!controlled) {
        // The current size is both minimum and preferred, and flexible is 0, so such a child
        // neither shrinks nor grows its slot, even with force-expand on.
        const float size = child.size()[axis];
        return {size, size, 0.0f};
    }
    LayoutSizes sizes = layoutSizesOf(child.node(), axis);
    if (axis == kAcross ? childForceExpandWidth : childForceExpandHeight) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes VerticalLayoutGroup::sizes(int axis) const {
    LayoutSizes total;
    int count = 0;
    forEachLayoutChild([&](const LayoutRect& child) {
        ++count;
        const LayoutSizes own = childSizes(child, axis);
        if (axis == kAcross) {
            total.min = std::max(total.min, own.min);
            total.preferred = std::max(total.preferred, own.preferred);
            total.flexible = std::max(total.flexible, own.flexible);
        } else {
            total.min += own.min;
            total.preferred += own.preferred;
            total.flexible += own.flexible;
        }
    });
    // Three children have two gaps. Without the count test an empty group would subtract one
    // spacing.
    if (axis != kAcross && count > 0) {
        const float gaps = spacing * static_cast<float>(count - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += paddingAlong(axis);
    total.preferred += paddingAlong(axis);
    return total;
}

void VerticalLayoutGroup::arrange(int axis) {
    const float size = ownSize()[axis];
    const bool controlled = axis == kAcross ? childControlWidth : childControlHeight;
    if (axis == kAcross) {
        const float inner = size - paddingAlong(axis);
        forEachLayoutChild([&](LayoutRect& child) {
            const LayoutSizes own = childSizes(child, axis);
            // With an inner width of 200, a child of minimum 50 and preferred 120 gets 120, or 200
            // if flexible. At an inner width of 30 it still gets 50 and overflows. The inner max
            // keeps the upper limit from falling below the lower one, which std::clamp requires.
            const float space = std::clamp(inner, own.min, std::max(own.min, own.flexible > 0.0f ? size : own.preferred));
            const float start = startOffset(axis, space);
            if (controlled) placeChild(child, axis, start, space);
            else moveChild(child, axis, start + (space - child.size()[axis]) * alignmentAlong(axis));
        });
        return;
    }

    const LayoutSizes total = sizes(axis);
    float pos = static_cast<float>(padding.top);
    float perFlexible = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // With nothing flexible the stack moves as a block; otherwise the surplus is shared by
        // weight: 100 left over for weights 1 and 3 gives 25 and 75.
        if (total.flexible == 0.0f) pos = startOffset(axis, total.preferred - paddingAlong(axis));
        else perFlexible = surplus / total.flexible;
    }
    // Short of the preferred heights, every child gives up the same part of its way down to
    // its minimum.
    const float towardsPreferred =
        total.min != total.preferred ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f) : 0.0f;
    forEachLayoutChild([&](LayoutRect& child) {
        const LayoutSizes own = childSizes(child, axis);
        // At most one of the two additions is partial: a surplus is shared only once the preferred
        // total is exceeded. With totals of 100 minimum and 200 preferred in a height of 150, a
        // child of 40 to 100 gets 70.
        const float slot = own.min + (own.preferred - own.min) * towardsPreferred + own.flexible * perFlexible;
        if (controlled) placeChild(child, axis, pos, slot);
        else moveChild(child, axis, pos + (slot - child.size()[axis]) * alignmentAlong(axis));
        // Advances by the slot, not the child's own height, so an uncontrolled child cannot shift
        // those after it.
        pos += slot + spacing;
    });
}

}  // namespace engine
