/*
 * Walks a UI tree twice, widths and then heights, applying an active node's first size fitter and
 * first layout group before going down to its children. An inactive node ends the walk for its
 * whole subtree.
 */
#include "engine/ui/layout_pass.h"

#include "engine/ui/layout_group.h"
#include "engine/ui/size_fitter.h"

namespace engine {
namespace {

void layoutAxis(SceneNode& node, int axis) {
    if (!node.activeSelf()) return;
    SizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        Component& c = node.component(i);
        if (!c.takesPartInLayout()) continue;
        if (!fitter) fitter = dynamic_cast<SizeFitter*>(&c);
        if (!group) group = dynamic_cast<LayoutGroup*>(&c);
    }
    // Fitted first, so the group arranges its children in the node's new size.
    if (fitter) fitter->fitAxis(axis);
    if (group && group->enabled()) group->arrange(axis);
    for (std::size_t i = 0; i < node.childCount(); ++i) layoutAxis(node.child(i), axis);
}

}  // namespace

void updateLayout(SceneNode& root) {
    layoutAxis(root, 0);
    layoutAxis(root, 1);
}

}  // namespace engine
