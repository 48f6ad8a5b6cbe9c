// Stacks the children from the top down, spacing apart, inside the padding.
//
// Along the stack, a child controlled in height gets its preferred height (less, down to its
// minimum, when the group is short; more, by its flexible share, when there is room left);
// across, a child controlled in width gets the inner width, limited to its preferred width
// unless it is flexible. Children not controlled keep their size and are aligned in their
// slot. Force-expand makes every child flexible (a share of at least 1) on that axis.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    LayoutSizes sizes(int axis) const override;
    void arrange(int axis) override;

private:
    LayoutSizes childSizes(const LayoutRect& child, int axis) const;
};

}  // namespace engine
