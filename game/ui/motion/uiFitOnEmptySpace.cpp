/*
 * Gives the node the space left over after its siblings' sizes are summed. Each update queues one
 * measurement for the end of that frame, when changes made to the siblings during the frame can be
 * counted. The two totals are rebuilt from zero at every measurement.
 */
#include "game/ui/motion/uiFitOnEmptySpace.h"

#include <algorithm>

#include "engine/core/node.h"

void uiFitOnEmptySpace::onCreate() {
    if (engine::SceneNode* parent = node().parent()) _ParentRectransform = parent->getComponent<engine::LayoutRect>();
    _ThisRectransform = getComponent<engine::LayoutRect>();
}

void uiFitOnEmptySpace::onUpdate() {
    if (_ParentRectransform && _ThisRectransform) (void)startTask(SetSizeRoutine());
}

engine::Task uiFitOnEmptySpace::SetSizeRoutine() {
    co_await engine::endOfFrame();
    _SetSize();
}

void uiFitOnEmptySpace::_SetSize() {
    engine::LayoutRect* parent = _ParentRectransform.get();
    engine::LayoutRect* self = _ThisRectransform.get();
    // Checked again because a rect may have gone between the update and the end of the frame.
    if (!parent || !self) return;
    _SiblingsTotalWidth = 0.0f;
    _SiblingsTotalHeight = 0.0f;
    const engine::SceneNode& parentNode = parent->node();
    for (std::size_t i = 0; i < parentNode.childCount(); ++i) {
        const engine::SceneNode& sibling = parentNode.child(i);
        if (&sibling == &node()) continue;
        if (const auto* rect = sibling.getComponent<engine::LayoutRect>()) {
            _SiblingsTotalWidth += rect->width();
            _SiblingsTotalHeight += rect->height();
        }
    }
    const engine::Vec2 size = self->sizeDelta();
    const bool stretchesAcross = self->anchorMin().x != self->anchorMax().x;
    const bool stretchesUp = self->anchorMin().y != self->anchorMax().y;
    // In a parent 300 wide, siblings of 100 and 120 leave 80; siblings of 200 and 150 would give
    // -50, which becomes 0.
    const float width = stretchesAcross ? size.x : std::max(0.0f, parent->width() - _SiblingsTotalWidth);
    const float height = stretchesUp ? size.y : std::max(0.0f, parent->height() - _SiblingsTotalHeight);
    self->setSizeDelta({width, height});
}
