/*
 * Builds one food item per accepted request and prepares the round for it. GenerateItem records
 * the landing height, checks pause and state, creates the item, hands it to Gameplay, dresses it
 * as the food picked by foodToServe, numbers it and sets the camera's target. The height, the
 * deferred-request flag and the item count are statics of Gameplay, so they outlive the call.
 */
#include "game/gameplay/PlayableItemsController.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/progress/gameDataController.h"
#include "game/store/ItemAspectUpdate.h"
#include "game/ui/ExtensionMethods.h"

namespace {

constexpr float kSpawnHalfWidth = 0.45f;
constexpr float kHeightAboveLanding = 1.0f;
constexpr std::int32_t kPointsForCloseCamera = 12;
constexpr float kCloseCameraAbove = 0.4f;

}  // namespace

void PlayableItemsController::onCreate() {
    m_gameplayController = getComponent<Gameplay>();
    if (_playableItemsListScriptableObject) _playableItemsList = _playableItemsListScriptableObject->_itemDetailsList;
}

void PlayableItemsController::GenerateItem(float pancakeNextPosition) {
    // Stored before the early returns, so a request put off by the pause still leaves its height
    // behind.
    Gameplay::_lastItemPositionY = pancakeNextPosition;
    if (Gameplay::pausedNow()) {
        Gameplay::_delayItemGeneration = true;
        return;
    }
    const bool mayGenerate = genericTools::stateCheck(states::home_Scr) || genericTools::stateCheck(states::loading_Scr) ||
                             (genericTools::stateCheck(states::gameplay_Scr) && !Gameplay::m_floatingPancake);
    if (!mayGenerate) return;

    // At zero points the item appears in the centre; later ones start up to 0.45 to either side.
    const float x = Gameplay::m_gamePoints > 0 ? engine().random().range(-kSpawnHalfWidth, kSpawnHalfWidth) : 0.0f;
    engine::SceneNode& item =
        ExtensionMethods::InstantiateGameObject(node(), _playableItemPrefab, nullptr, {x, pancakeNextPosition + kHeightAboveLanding, 0.0f},
                                                engine::Vec3(1.0f), engine::kIdentityRotation);
    if (Gameplay* gameplay = m_gameplayController.get()) {
        gameplay->PlayableItemHolderUpdate(&item);
        if (engine::SceneNode* container = gameplay->m_foodOverThePlate_Container.get()) item.setParent(container, true);
    }

    // With an empty catalogue the item keeps the template's look and _playingItemsDetails keeps
    // its earlier contents.
    if (const ItemDetails* food = foodToServe()) {
        if (auto* aspect = item.getComponentInChildren<ItemAspectUpdate>())
            aspect->UpdateAspect(food->_mesh, food->_material, food->_scale1_5);
        _playingItemsDetails = {food->_id, food->_price, food->_type, food->_name, food->_description, food->_avatar};
    }

    Gameplay::_foodPlayedNumber += 1;
    if (auto* behaviour = item.getComponent<playableItemBehaviour>()) behaviour->foodNumber = Gameplay::_foodPlayedNumber;

    // From 12 points the target is just above the landing: a height of 3 gives 3.4. Below that it
    // is half the height, 1.5, plus the start value.
    Gameplay::_cameraGoTo = Gameplay::m_gamePoints >= kPointsForCloseCamera
                                ? Gameplay::_lastItemPositionY + kCloseCameraAbove
                                : Gameplay::_lastItemPositionY * 0.5f + Gameplay::m_cameraGoTo_startValue;
}

// The pointer leads into _playableItemsList, so it holds only until that list changes. In a list
// of five, a choice of 4 is accepted, while 5 and -1 fall back to food 0.
const ItemDetails* PlayableItemsController::foodToServe() {
    if (_playableItemsList.empty()) return nullptr;
    const gameDataController* data = gameDataController::instance.get();
    const std::int32_t chosen = data ? data->actualFoodToServe : 0;
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < _playableItemsList.size()) return &_playableItemsList[chosen];
    engine::debugLog("<color=red>Food " + std::to_string(chosen) + " is not in the catalogue; serving food 0</color>");
    return &_playableItemsList.front();
}
