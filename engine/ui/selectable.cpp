/*
 * Works out one selection state from the interactable flag, the UI groups above and the pointer
 * flags, and turns it into a tint. Groups are looked up afresh on each call, so switching one
 * shows at the next query. Selectable and graphic hold links to each other, which setTargetGraphic
 * sets and undoes together.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/ui_group.h"

namespace engine {

Selectable::~Selectable() { setTargetGraphic(nullptr); }

void Selectable::onCreate() {
    if (!target_) setTargetGraphic(getComponent<Graphic>());
}

void Selectable::onDisable() {
    // Clears a press cut short, so the widget doesn't come back highlighted or pressed.
    hovered_ = false;
    pressed_ = false;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // Another selectable may have claimed the old graphic since; its link must survive.
    if (Graphic* old = target_.get(); old && old->tinter_ == this) old->tinter_ = nullptr;
    target_ = graphic;
    if (graphic) graphic->tinter_ = this;
}

bool Selectable::isInteractable() const {
    if (!interactable_) return false;
    for (const SceneNode* n = &node(); n; n = n->parent())
        if (const auto* group = n->getComponent<UiGroup>(); group && group->enabled() && !group->interactable()) return false;
    return true;
}

bool Selectable::takesInput() const {
    if (!isActiveAndEnabled() || !isInteractable()) return false;
    for (const SceneNode* n = &node(); n; n = n->parent())
        if (const auto* group = n->getComponent<UiGroup>(); group && group->enabled() && !group->blocksInput()) return false;
    return true;
}

SelectionState Selectable::state() const {
    // Disabled wins over hover and press.
    if (!isInteractable()) return SelectionState::Disabled;
    // A press shows only while the pointer is still over the widget, where letting go clicks.
    if (!hovered_) return SelectionState::Normal;
    return pressed_ ? SelectionState::Pressed : SelectionState::Highlighted;
}

glm::vec4 Selectable::stateTint() const {
    switch (state()) {
    case SelectionState::Normal:
        return tints.normal;
    case SelectionState::Highlighted:
        return tints.highlighted;
    case SelectionState::Pressed:
        return tints.pressed;
    case SelectionState::Disabled:
        return tints.disabled;
    }
    return tints.normal;
}

}  // namespace engine
