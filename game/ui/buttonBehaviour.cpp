/*
 * Listens to the button on its node from creation to destruction and answers each press with a
 * sound and an animation; buttonStatus works apart from this, on the UI group alone.
 */
#include "game/ui/buttonBehaviour.h"

#include "engine/ui/button.h"
#include "game/services/musicController.h"

void buttonBehaviour::onCreate() {
    if (auto* button = getComponent<engine::Button>()) pressListener_ = button->onPressDown.add(this, [this] { OnPointerDown(); });
}

void buttonBehaviour::onDestroy() {
    if (auto* button = getComponent<engine::Button>()) button->onPressDown.remove(pressListener_);
}

void buttonBehaviour::OnPointerDown() {
    // Without a music controller the press is silent, but the animation still plays.
    if (musicController* music = musicController::instance.get()) {
        if (isUndo) music->btnPressUndoSE();
        else music->btnPressSE();
    }
    // Starting at time 0 makes a quick second press replay the animation from the beginning.
    if (sceneReferences.buttonAnimator) sceneReferences.buttonAnimator->play("button_press", 0, 0.0f);
}

void buttonBehaviour::buttonStatus(bool isActive) {
    engine::UiGroup* group = sceneReferences.buttonCanvasGroup.get();
    if (!group) return;
    group->setAlpha(isActive ? 1.0f : 0.5f);
    group->setInteractable(isActive);
    group->setBlocksInput(isActive);
}
