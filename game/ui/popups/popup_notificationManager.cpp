/*
 * Takes one pop-up window from request through reward to exit. A raise of _ShowPopup reaches
 * ShowPopup, which stores the goal and starts the entry animation; popupGives carries out the
 * stored goal and calls popupOut, which starts the exit, and popupIsGone hides the window. Two
 * fields link these steps: finalGoal says what confirming does, and timeToGo says whether the end
 * of an exit may still hide the window.
 */
#include "game/ui/popups/popup_notificationManager.h"

#include <algorithm>

#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/GameplayUI.h"
#include "game/progress/TimeManager.h"
#include "game/progress/gameDataController.h"
#include "game/progress/saturatingAdd.h"
#include "game/store/gameStoreController.h"
#include "game/ui/ExtensionMethods.h"
#include "game/ui/popups/popupGoal.h"

namespace {
// Both names must match those in popupAnim's controller.
constexpr const char* kEntryState = "entry";
constexpr const char* kExitTrigger = "exit";

void setText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
    if (label) label->setText(text);
}
}  // namespace

void popup_notificationManager::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    showListener_ = _ShowPopup.add(this, [this](bool back, std::int32_t goal, std::int32_t amount, std::string title, std::string product,
                                                std::string action) { ShowPopup(back, goal, amount, title, product, action); });
}

// _ShowPopup is static and outlives this component, while its listener captures this.
void popup_notificationManager::onDestroy() { _ShowPopup.remove(showListener_); }

bool popup_notificationManager::shown() const { return popupPanel && popupPanel->activeSelf(); }

void popup_notificationManager::ShowPopup(bool goBackBtnStatus, std::int32_t goal, std::int32_t amount, const std::string& textTitle,
                                          const std::string& textProduct, const std::string& textCallToAction) {
    // Stored before the test below, so a raise with kNone also clears a goal that was still
    // pending.
    finalGoal = goal;
    if (goal == popupGoal::kNone) return;
    setText(popupText.title, textTitle + " ");
    setText(popupText.callToAction, textCallToAction);
    if (gameController* game = gameController::instance.get()) game->uiInteractible(false, false, true, false);
    if (goBackBtn) goBackBtn->setActive(goBackBtnStatus);
    // Both coin goals keep the amount for popupGives to pay; 50 with the product "coins" reads
    // "+50 coins". Buying does not use the amount.
    if (goal == popupGoal::kCoinReward || goal == popupGoal::kDoubledCoins) {
        if (popupMainImage) popupMainImage->sprite = spritesGeneral.sprite_coins;
        coinRewardsAmount = amount;
        setText(popupText.details, "+" + std::to_string(amount) + " " + textProduct);
    } else if (goal == popupGoal::kBuyItem) {
        // The picture is the item the store has on display; without a store the previous picture
        // stays.
        if (gameStoreController* store = gameStoreController::instance.get(); store && popupMainImage)
            popupMainImage->sprite = store->getActualLookingSprite();
        setText(popupText.details, textProduct);
    }
    // A pop-up raised during the previous one's exit takes its place: that exit must not hide it.
    timeToGo = false;
    if (popupPanel) popupPanel->setActive(true);
    if (popupAnim) {
        // An exit trigger set by popupOut may still be waiting; left set, it could send the new
        // window straight into its exit.
        popupAnim->resetTrigger(kExitTrigger);
        if (popupAnim->hasState(kEntryState)) popupAnim->play(kEntryState);
    }
}

void popup_notificationManager::popupGives() {
    switch (finalGoal) {
    // popupOut resets the goal to kNone, so a second confirmation during the exit returns here and
    // pays nothing more.
    case popupGoal::kNone:
        return;
    case popupGoal::kCoinReward:
        if (GameplayUI::_extraTipsReward.hasListeners()) GameplayUI::_extraTipsReward.raise(coinRewardsAmount);
        // Only a reward confirmed at home, right after the daily reward screen, counts as a daily
        // claim; other coin rewards leave the count and date alone.
        if (genericTools::oldStateCheck(states::dailyReward_Scr) && genericTools::stateCheck(states::home_Scr)) {
            if (gameDataController* data = gameDataController::instance.get()) {
                // A negative count is first raised to 0, so -1 becomes 1 and 3 becomes 4.
                gameDataController::_rewardsClaimed = saturatingAdd(std::max(gameDataController::_rewardsClaimed, 0), 1);
                data->lastDailyRewardDate = TimeManager::currentTime;
                // Count and date are both set by now, so the save finds them together.
                data->save(false, false, false, true);
            }
        }
        break;
    case popupGoal::kBuyItem:
        if (gameStoreController* store = gameStoreController::instance.get()) store->buyItem();
        break;
    case popupGoal::kDoubledCoins:
        if (Gameplay::_gameOverDoubleCoinAndIAPpurchase.hasListeners())
            Gameplay::_gameOverDoubleCoinAndIAPpurchase.raise(coinRewardsAmount);
        break;
    default:
        break;
    }
    // An unknown goal gives nothing, but the window still leaves.
    popupOut();
}

// Called on its own, it dismisses the pop-up without giving anything, as the goal is dropped here.
void popup_notificationManager::popupOut() {
    gameController* game = gameController::instance.get();
    if (game) game->uiInteractible(true, false, false, genericTools::stateCheckByString("Store"));
    // The leaving window still catches taps, so a quick second tap on its button does not reach
    // the game under it (a drop at home); it lets them through once gone.
    if (game && game->m_UI_popupNotification_CG) game->m_UI_popupNotification_CG->setBlocksInput(true);
    // Must be set before the exit starts: without an animator popupIsGone is called directly
    // below, and it returns at once while this is false.
    timeToGo = true;
    finalGoal = popupGoal::kNone;
    if (popupAnim) popupAnim->setTrigger(kExitTrigger);
    else popupIsGone();  // nothing to wait for
}

void popup_notificationManager::popupIsGone() {
    // If ShowPopup raised a new pop-up during the exit, it cleared this flag, and the end of the
    // old exit must leave the window up.
    if (!timeToGo) return;
    if (popupPanel) popupPanel->setActive(false);
    timeToGo = false;
    if (gameController* game = gameController::instance.get(); game && game->m_UI_popupNotification_CG)
        game->m_UI_popupNotification_CG->setBlocksInput(false);
}
