// The sizes a node asks of its layout group on one axis (0 across, 1 up), gathered from its
// layout sources: a LayoutElement, a TextLabel and a LayoutGroup on the node. Each value is
// taken from the source of highest priority that sets it (the largest among equals); the
// preferred size is never below the minimum.
#pragma once

#include "engine/core/node.h"

namespace engine {

struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

LayoutSizes layoutSizesOf(const SceneNode& node, int axis);

// Inactive, without a rectangle, or marked to be ignored by an enabled LayoutElement.
bool ignoredByLayout(const SceneNode& node);

}  // namespace engine
