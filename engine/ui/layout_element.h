// Overrides what a node asks of the layout group it is in. A negative value is not set, and
// leaves that value to the node's other layout sources (its text, its own layout group).
#pragma once

#include "engine/core/component.h"

namespace engine {

class LayoutElement : public Component {
public:
    // The layout group leaves this node where it is and does not count it.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    // Share of the space left over once every child has its preferred size.
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    // Wins over sources of lower priority (text labels and layout groups count as 0).
    int layoutPriority = 1;
};

}  // namespace engine
