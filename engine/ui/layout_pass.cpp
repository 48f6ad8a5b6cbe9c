/*
 * Walks the active nodes twice, finishing all widths before it starts on heights.
 */
#include "engine/ui/layout_pass.h"

#include "engine/ui/layout_group.h"
#include "engine/ui/size_fitter.h"

namespace engine {
namespace {

void layoutAxis(SceneNode& node, int axis) {
    if (!node.activeSelf()) return;
    // The fitter goes first so that the group arranges its children within the size just fitted.
    if (auto* fitter = node.getComponent<SizeFitter>()) fitter->fitAxis(axis);
    if (auto* group = node.getComponent<LayoutGroup>(); group && group->enabled()) group->arrange(axis);
    for (std::size_t i = 0; i < node.childCount(); ++i) layoutAxis(node.child(i), axis);
}

}  // namespace

void updateLayout(SceneNode& root) {
    layoutAxis(root, 0);
    layoutAxis(root, 1);
}

}  // namespace engine
