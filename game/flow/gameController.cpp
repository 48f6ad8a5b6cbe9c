#include "game/flow/gameController.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/serial/local_time.h"
#include "engine/ui/ui_system.h"
#include "game/flow/genericTools.h"
#include "game/flow/populatorManager.h"
#include "game/progress/TimeManager.h"
#include "game/progress/gameDataController.h"
#include "game/services/deviceInternetController.h"
#include "game/store/gameStoreController.h"
#include "game/store/wallController.h"
#include "game/ui/ExtensionMethods.h"

namespace {

void setGroup(const engine::Handle<engine::UiGroup>& group, bool value) {
    if (!group) return;
    // Both flags move together, so a disabled group also lets the pointer through to whatever lies
    // behind it.
    group->setInteractable(value);
    group->setBlocksInput(value);
}

void setShown(const engine::Handle<engine::SceneNode>& node, bool shown) {
    if (node) node->setActive(shown);
}

// No tap is meant for the splash, which takes none; play's only button is the drop already
// under the finger.
bool holdsTapsAfter(states from, states to) {
    return from != states::loading_Scr && to != states::loading_Scr && to != states::gameplay_Scr;
}
}  // namespace

void gameController::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    _wallController = node().getComponent<wallController>();
    uiInteractible(true, false, false, false);
    // currentState is initialised to home_Scr, so this counts as a real change: it is announced,
    // and oldState becomes home_Scr. Starting at loading_Scr would make gameState return early.
    gameState(states::loading_Scr);
    // The listener captures this, so its id is kept for onDestroy to remove it before the object
    // is gone.
    gameLoadedListener_ = populatorManager::gameCompletelyLoaded.add(this, [this] { StartGameSession(); });
}

void gameController::onStart() {
    // Only an older stored version is raised and saved: 3 becomes 4 when gameVersion is 4, while
    // an equal or newer one is left alone and costs no save.
    if (gameDataController* data = gameDataController::instance.get(); data && data->lastPlayedGameVersion < gameVersion) {
        data->lastPlayedGameVersion = gameVersion;
        data->save(true, false, false, false);
    }
    // If the session has already begun by now, the state has moved on and the roots must stay
    // visible.
    if (currentState == states::loading_Scr) {
        setShown(m_UI_spaceCamera, false);
        setShown(m_UI_spaceOverlay, false);
    }
    updateTipJarText();
}

void gameController::onDestroy() { populatorManager::gameCompletelyLoaded.remove(gameLoadedListener_); }

void gameController::gameState(states newState) {
    if (newState == currentState) {
        engine::debugLog("<b><color=green>State change to the same State</color></b>");
        return;
    }
    oldState = currentState;
    currentState = newState;
    engine::debugLog("<b><color=green>State change from </color>" + std::string(stateName(oldState)) + "<color=green> to </color>" +
                     std::string(stateName(currentState)) + "</b>");
    if (engine::UiSystem* ui = engine().service<engine::UiSystem>(); ui && holdsTapsAfter(oldState, currentState))
        ui->input().holdPresses(kScreenAppearSeconds);
    if (screenChange.hasListeners()) screenChange.raise();
}

void gameController::uiInteractible(bool gameplayStore, bool menuPanels, bool popupNotification, bool topBar) {
    // The first flag governs three groups at once; the other flags have one each.
    setGroup(m_UI_gameplay_spaceCamera, gameplayStore);
    setGroup(m_UI_spaceOverlay_CG, gameplayStore);
    setGroup(m_UI_store_CG, gameplayStore);
    setGroup(m_UI_menuPanels_CG, menuPanels);
    setGroup(m_UI_popupNotification_CG, popupNotification);
    setGroup(m_UI_topBar_CG, topBar);
}

void gameController::updateTipJarText() {
    gameDataController* data = gameDataController::instance.get();
    if (!data) return;
    std::string coins = std::to_string(data->wallet);
    if (_tipJar) _tipJar->setText(coins);
    // This tests the screen before the current one, so the store counter and item details are
    // refreshed just after a store has been left for another state.
    if (genericTools::oldStateCheckByString("Store")) {
        if (_tipJarStore) _tipJarStore->setText(coins);
        if (gameStoreController* store = gameStoreController::instance.get()) store->updateStoreItemDetailsUI();
    }
    // Fitted last, once the label holds its new text.
    if (_tipJarCSF) _tipJarCSF->fit();
}

void gameController::StartGameSession() {
    setShown(m_UI_spaceCamera, true);
    setShown(m_UI_spaceOverlay, true);
    states first = states::home_Scr;
    deviceInternetController* internet = deviceInternetController::instance.get();
    gameDataController* data = gameDataController::instance.get();
    if (internet && internet->lastState && data) {
        // Whole days, truncated toward zero, in universal time, so a Utc date a .NET tool wrote
        // is not off by the zone's offset. A claim a whole day or more after the server's
        // present was dated by a clock that went wrong (a server that said a year decades
        // ahead): waiting for that date would end the rewards for good, so a reward is offered.
        // A claim less than a day ahead is two clocks a little apart, and waits.
        const std::int64_t days =
            (engine::universalTicks(TimeManager::currentTime) - engine::universalTicks(data->lastDailyRewardDate)) / engine::kTicksPerDay;
        if (days >= 1 || days <= -1) first = states::dailyReward_Scr;
    }
    gameState(first);
}
