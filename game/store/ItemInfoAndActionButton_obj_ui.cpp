#include "game/store/ItemInfoAndActionButton_obj_ui.h"

#include "engine/core/animator.h"
#include "engine/core/log.h"
#include "game/store/gameStoreController.h"

void ItemInfoAndActionButton_obj_ui::onCreate() {
    if (auto* anim = getComponent<engine::AnimationController>()) anim->onAnimationEvent("changeItemInfo", [this] { changeItemInfo(); });
}

// A note the panel's developers leave in the log for themselves, as the game's other components do.
void ItemInfoAndActionButton_obj_ui::onStart() {
    engine::debugLog("<color=red>This can be moved inside a couratine in the gameStoreController</color>");
}

void ItemInfoAndActionButton_obj_ui::changeItemInfo() {
    if (gameStoreController* store = gameStoreController::instance.get()) store->updateStoreItemDetailsUI();
}
