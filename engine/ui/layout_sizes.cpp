/*
 * Lets a node's enabled layout sources bid separately for the minimum, preferred and flexible size
 * on one axis, so each value may come from a different component. The label bids what its text
 * measures, the group what its own sizes() returns. A value that gets no bid stays 0.
 */
#include "engine/ui/layout_sizes.h"

#include <algorithm>
#include <climits>

#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

// One value being resolved across the sources.
struct Pick {
    float value = 0.0f;
    int priority = INT_MIN;

    void offer(float candidate, int candidatePriority) {
        // A negative value means unset. It leaves the priority alone too, so a source of lower
        // priority can still supply this value.
        if (candidate < 0.0f) return;
        if (candidatePriority > priority) {
            value = candidate;
            priority = candidatePriority;
        } else if (candidatePriority == priority) {
            value = std::max(value, candidate);
        }
    }
};

}  // namespace

LayoutSizes layoutSizesOf(const SceneNode& node, int axis) {
    Pick min, preferred, flexible;
    if (const auto* element = node.getComponent<LayoutElement>(); element && element->enabled()) {
        const int p = element->layoutPriority;
        min.offer(axis == 0 ? element->minWidth : element->minHeight, p);
        preferred.offer(axis == 0 ? element->preferredWidth : element->preferredHeight, p);
        flexible.offer(axis == 0 ? element->flexibleWidth : element->flexibleHeight, p);
    }
    if (const auto* label = node.getComponent<TextLabel>(); label && label->enabled()) {
        const TextMetrics metrics = label->measure();
        // This zero still competes: it beats a minimum of 50 from an element of priority -1, and
        // the result is 0.
        min.offer(0.0f, 0);
        preferred.offer(axis == 0 ? metrics.preferredWidth : metrics.preferredHeight, 0);
    }
    if (const auto* group = node.getComponent<LayoutGroup>(); group && group->enabled()) {
        const LayoutSizes sizes = group->sizes(axis);
        min.offer(sizes.min, 0);
        preferred.offer(sizes.preferred, 0);
        flexible.offer(sizes.flexible, 0);
    }
    // A minimum of 80 with a preferred size of 50 gives a preferred size of 80.
    return {min.value, std::max(preferred.value, min.value), flexible.value};
}

bool ignoredByLayout(const SceneNode& node) {
    if (!node.activeSelf() || !node.getComponent<LayoutRect>()) return true;
    const auto* element = node.getComponent<LayoutElement>();
    return element && element->enabled() && element->ignoreLayout;
}

}  // namespace engine
