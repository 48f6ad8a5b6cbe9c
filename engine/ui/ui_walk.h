// Walking a canvas in drawing order (depth first, parents before children, siblings in
// order, inactive nodes left out) with what every node inherits from above: its transform
// to screen pixels, the product of the UI groups' alphas, whether the groups let the pointer
// hit it, and the masks' clipping. Drawing and hit testing both walk this way, so they
// always agree. (Interactability is the widgets' own test, see selectable.h.)
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/sprite_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_group.h"

namespace engine {

struct UiNodeState {
    Mat4 toScreen{1.0f};            // the node's units to screen pixels
    float alpha = 1.0f;             // product of the groups' alphas, this node's included
    bool blocksInput = true;        // false below a group that lets the pointer through
    std::optional<PixelRect> clip;  // screen pixels; none: not clipped
};

// The on-screen box around a rectangle of a node's units.
PixelRect screenBounds(const Rect& rect, const Mat4& toScreen);
std::optional<PixelRect> intersect(const std::optional<PixelRect>& a, const PixelRect& b);
bool contains(const PixelRect& rect, Vec2 point);

namespace detail {

// visit(node, state) returns whether to go on into the node's children.
template <class Visit>
void walkUi(SceneNode& node, UiNodeState state, Visit& visit) {
    if (const auto* group = node.getComponent<UiGroup>(); group && group->enabled()) {
        state.alpha *= group->alpha();
        state.blocksInput = state.blocksInput && group->blocksInput();
    }
    if (!visit(node, state)) return;
    if (const auto* mask = node.getComponent<RectMask>(); mask && mask->enabled())
        if (const auto* rect = node.getComponent<LayoutRect>())
            state.clip = intersect(state.clip, screenBounds(rect->rect(), state.toScreen));
    const Mat4 toScreen = state.toScreen;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        SceneNode& child = node.child(i);
        if (!child.activeSelf()) continue;
        state.toScreen = toScreen * child.localMatrix();
        walkUi(child, state, visit);
    }
}

}  // namespace detail

template <class Visit>
void walkCanvas(const Canvas& canvas, Visit&& visit) {
    UiNodeState state;
    state.toScreen = canvas.node().localToWorld();
    detail::walkUi(canvas.node(), state, visit);
}

// A screen point in a node's units (a node's world transform is its transform to the screen).
Vec2 screenToNode(const SceneNode& node, Vec2 screen);

}  // namespace engine
