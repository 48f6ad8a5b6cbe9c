#include "game/store/ItemInfoAndActionButton_obj_ui.h"

#include "engine/core/animator.h"
#include "game/store/gameStoreController.h"

void ItemInfoAndActionButton_obj_ui::onCreate() {
    if (auto* anim = getComponent<engine::AnimationController>()) anim->onAnimationEvent("changeItemInfo", [this] { changeItemInfo(); });
}

void ItemInfoAndActionButton_obj_ui::changeItemInfo() {
    if (gameStoreController* store = gameStoreController::instance.get()) store->updateStoreItemDetailsUI();
}
