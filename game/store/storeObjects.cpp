/*
 * Subscribes to the stand's exit animation and clears the showroom when it ends.
 */
#include "game/store/storeObjects.h"

#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "game/flow/genericTools.h"

void storeObjects::onCreate() {
    // The stand that carries this node plays the exit; its controller sits on an ancestor.
    for (engine::SceneNode* n = &node(); n; n = n->parent())
        if (auto* anim = n->getComponent<engine::AnimationController>()) {
            // Only the nearest controller is used, this node's own included.
            anim->onAnimationEvent(kExitEndEvent, [this] { storeObjectsExitAnimEnd(); });
            break;
        }
}

void storeObjects::storeObjectsExitAnimEnd() {
    // An empty list also stops here, so an exit with nothing listed does not hide the node.
    if (genericTools::stateCheck(states::foodStore_Scr) || objectsOnStore.empty()) return;
    for (const engine::Handle<engine::SceneNode>& object : objectsOnStore)
        if (engine::SceneNode* n = object.get()) engine().destroy(*n);
    objectsOnStore.clear();
    node().setActive(false);
}
