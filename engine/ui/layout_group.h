// Layout groups place and size the children of their node. The layout pass (layout_pass.h)
// calls arrange for every width first, then for every height, parents before children.
// Children that are inactive, have no layout rectangle or ignore layout are left alone.
// A placed child is anchored at the group's upper-left corner.
#pragma once

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/layout_sizes.h"

namespace engine {

// Space kept free inside the group's edges, in UI units.
struct LayoutPadding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const LayoutPadding&) const = default;
};

// Where children that do not fill the group sit in it.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Component {
public:
    LayoutGroup() { markTakesPartInLayout(); }

    LayoutPadding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // What the group needs on an axis to hold its children.
    virtual LayoutSizes sizes(int axis) const = 0;
    // Places and sizes the children along one axis.
    virtual void arrange(int axis) = 0;

protected:
    // Calls f(LayoutRect&) for every child the group lays out, in order; builds no list, since
    // layout runs every frame.
    template <class F>
    void forEachLayoutChild(F&& f) const {
        for (std::size_t i = 0; i < node().childCount(); ++i) {
            SceneNode& child = node().child(i);
            if (!ignoredByLayout(child)) f(*child.getComponent<LayoutRect>());
        }
    }
    int layoutChildCount() const;
    float paddingAlong(int axis) const {
        return static_cast<float>(axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    }
    // 0, 0.5 or 1: how far along the free space the alignment puts the children.
    float alignmentAlong(int axis) const;
    // Where children needing this much space (padding not included) start, from the
    // group's left or top edge.
    float startOffset(int axis, float requiredSpace) const;
    Vec2 ownSize() const;
    // pos: from the group's left edge (axis 0) or top edge (axis 1) to the child's.
    static void placeChild(LayoutRect& child, int axis, float pos, float size);
    static void moveChild(LayoutRect& child, int axis, float pos);
};

}  // namespace engine
