#include "game/ui/buttonsController.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/services/Analytics.h"
#include "game/services/ads_controller.h"
#include "game/services/shareSocialNetworks.h"
#include "game/store/gameStoreController.h"
#include "game/store/gameStoreSelector.h"

namespace {

// Reward types of the rewarded videos.
constexpr std::int32_t kSecondLife = 1;
constexpr std::int32_t kDoubleCoins = 3;

void showRewardedVideo(std::int32_t rewardType) {
    ads_controller* ads = ads_controller::instance.get();
    if (!ads) return;
    ads->m_typeOfReward = rewardType;
    ads->ShowRewardedVideo();
}

void changeState(states state) {
    if (gameController* controller = gameController::instance.get()) controller->gameState(state);
}

}  // namespace

void buttonsController::onStart() {
    const auto join = [this](const engine::Handle<engine::Button>& button, void (buttonsController::*handler)()) {
        if (button) button->onClick.add(this, [this, handler] { (this->*handler)(); });
    };
    join(homeButtons.dropPancake_btn, &buttonsController::dropPancake);
    join(gamePlayButtons.continueByCoin_btn, &buttonsController::continuePlaying);
    join(gamePlayButtons.continueByAds_btn, &buttonsController::openAd_secondLife);
    join(gamePlayButtons.doubleGameOverCoins_btn, &buttonsController::openAd_doubleGameOverCoins);
    join(gamePlayButtons.goToGameover_btn, &buttonsController::goToGameover);
    join(gamePlayButtons.gameOverSocialTwitter_btn, &buttonsController::shareTwitter);
    join(homeButtons.store_btn, &buttonsController::OpenStoreSelector);
    join(storeButtons.storeSelectorMain_btn, &buttonsController::openStore);
    join(storeButtons.storeSelectorBack_btn, &buttonsController::storeSelectorBack);
    join(storeButtons.storeSelectorNext_btn, &buttonsController::storeSelectorNext);
    join(storeButtons.storeAction_btn, &buttonsController::storeAction);
    join(storeButtons.newItemUI_backToStore_btn, &buttonsController::newItemUI_backToStore);
    join(storeButtons.newItemUI_playItem_btn, &buttonsController::newItemUI_playItem);
}

void buttonsController::onUpdate() {
    const engine::Input* input = engine().service<engine::Input>();
    if (!input) return;
    if (input->keyPressed(engine::Key::Space) || input->keyPressed(engine::Key::Enter)) dropPancake();
    for (const auto& [key, step] : {std::pair{engine::Key::Left, -1}, std::pair{engine::Key::Right, 1}}) {
        if (!input->keyPressed(key)) continue;
        if (genericTools::stateCheck(states::storeSelector_Scr)) step > 0 ? storeSelectorNext() : storeSelectorBack();
        else if (gameStoreController* store = gameStoreController::instance.get(); store && genericTools::stateCheckByString("Store"))
            store->browseBy(step);
    }
    if (input->keyPressed(engine::Key::Escape)) newItemUI_backToStore();
}

void buttonsController::dropPancake() {
    if (!genericTools::stateCheck(states::home_Scr) && !genericTools::stateCheck(states::gameplay_Scr)) return;
    if (Gameplay::_dropItem.hasListeners()) Gameplay::_dropItem.raise();
}

void buttonsController::continuePlaying() {
    if (!genericTools::stateCheck(states::continue_Scr)) return;
    Gameplay::_continuePlaying.raise();
    // A wallet short of the price leaves the continue screen up: nothing was continued.
    if (genericTools::stateCheck(states::gameplay_Scr)) Analytics::LogEvent("ContinuePlaying", "ContinuGameUsing", "InGameCoins");
}

void buttonsController::openAd_secondLife() {
    if (!genericTools::stateCheck(states::continue_Scr)) return;
    if (gameController* controller = gameController::instance.get()) controller->uiInteractible(false, false, false, false);
    showRewardedVideo(kSecondLife);
    Analytics::LogEvent("ContinuePlaying", "ContinuGameUsing", "Ads");
}

void buttonsController::openAd_doubleGameOverCoins() {
    if (!genericTools::stateCheck(states::gameOver_Scr)) return;
    showRewardedVideo(kDoubleCoins);
}

void buttonsController::goToGameover() {
    if (genericTools::stateCheck(states::continue_Scr)) changeState(states::gameOver_Scr);
    else if (genericTools::stateCheck(states::gameOver_Scr)) changeState(states::home_Scr);
}

void buttonsController::shareTwitter() {
    if (shareSocialNetworks* share = shareSocialNetworks::instance.get()) share->twitterShareScore();
}

void buttonsController::OpenStoreSelector() {
    if (genericTools::stateCheck(states::home_Scr)) changeState(states::storeSelector_Scr);
}

void buttonsController::openStore() {
    if (!genericTools::stateCheck(states::storeSelector_Scr)) return;
    if (gameStoreSelector* selector = gameStoreSelector::instance.get()) selector->OpenStore();
}

void buttonsController::storeSelectorBack() {
    if (gameStoreSelector* selector = gameStoreSelector::instance.get()) selector->itemSelector(false);
}

void buttonsController::storeSelectorNext() {
    if (gameStoreSelector* selector = gameStoreSelector::instance.get()) selector->itemSelector(true);
}

void buttonsController::storeAction() {
    if (!genericTools::stateCheckByString("Store")) return;
    if (gameStoreController* store = gameStoreController::instance.get()) store->SelectFoodToPlay();
}

void buttonsController::newItemUI_backToStore() {
    if (!genericTools::stateCheck(states::newItemPresentation)) return;
    if (gameController* controller = gameController::instance.get()) controller->gameState(controller->oldState);
}

void buttonsController::newItemUI_playItem() {
    if (!genericTools::stateCheck(states::newItemPresentation)) return;
    if (gameStoreController* store = gameStoreController::instance.get()) store->playNewItem();
}
