/*
 * Runs a rewarded video from the button press to the reward. A button stores its reward type and
 * calls ShowRewardedVideo(), which moves the game to lookingAd_Scr and hands the service a
 * callback; HandleShowResult() then restores the screen and pays out. The stored type links the
 * two halves: it picks the text, the screen to return to and the reward, so it has to be set
 * before the request. The game state serves as the lock against overlapping requests and stray
 * results.
 */
#include "game/services/ads_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/services/Analytics.h"
#include "game/services/musicController.h"
#include "game/services/promo/promoClipPlayer.h"
#include "game/services/rewardType.h"
#include "game/ui/ExtensionMethods.h"
#include "game/ui/popups/popupGoal.h"
#include "game/ui/popups/popup_notificationManager.h"

void ads_controller::onCreate() { ExtensionMethods::makeSingleton(this, instance, node()); }

RewardedVideoService* ads_controller::service() const {
    // Looked up at each request, so a service registered later is still found; the result is null
    // when there is neither a service nor a promo player.
    if (RewardedVideoService* s = engine().service<RewardedVideoService>()) return s;
    return promoClipPlayer::instance.get();
}

std::string ads_controller::rewardText() const {
    switch (m_typeOfReward) {
    case rewardType::kSecondLife:
        return "A second life";
    case rewardType::kExtraCoins:
        return "+" + std::to_string(rewardType::kExtraCoinsAmount) + " coins";
    case rewardType::kDoubleGameOverCoins:
        return "+" + std::to_string(Gameplay::_tipsEarned()) + " coins";
    default:
        return {};
    }
}

void ads_controller::ShowRewardedVideo() {
    gameController* game = gameController::instance.get();
    // A second press while a video runs stops here, before another video is requested.
    if (!game || genericTools::stateCheck(states::lookingAd_Scr)) return;
    // Has to come before show(): a service may answer during that call, and HandleShowResult()
    // drops a result that finds any other state.
    game->gameState(states::lookingAd_Scr);
    if (musicController* music = musicController::instance.get()) music->btnPressSE();
    // The callback holds a handle instead of a bare pointer, so a result that comes after this
    // component is gone does nothing.
    engine::Handle<ads_controller> self(this);
    ShowOptions options{[self](ShowResult result) {
                            if (self) self->HandleShowResult(result);
                        },
                        rewardText()};
    // Without a service the request fails through the same callback, which brings the player back
    // from lookingAd_Scr. The options are moved only in the other branch, so they are still whole
    // here.
    if (RewardedVideoService* videos = service()) videos->show(kPlacementId, std::move(options));
    else options.resultCallback(ShowResult::Failed);
}

void ads_controller::forSecondLife() {
    m_typeOfReward = rewardType::kSecondLife;
    ShowRewardedVideo();
}

void ads_controller::ForExtraCoins() {
    m_typeOfReward = rewardType::kExtraCoins;
    ShowRewardedVideo();
}

void ads_controller::forDoubleGameOverCoins() {
    m_typeOfReward = rewardType::kDoubleGameOverCoins;
    ShowRewardedVideo();
}

void ads_controller::HandleShowResult(ShowResult result) {
    if (!genericTools::stateCheck(states::lookingAd_Scr)) {
        engine::debugLog("[ads] a video result outside the video is ignored");
        return;
    }
    // Leaves lookingAd_Scr before anything is paid, which is what makes a second result for the
    // same video fail the check above.
    GameScreenUpdate();
    // The continue button blocked the screen for the video: whatever happens next, the player
    // chooses again there (pay or give up) unless the round continues.
    if (m_typeOfReward == rewardType::kSecondLife && result != ShowResult::Finished)
        if (gameController* game = gameController::instance.get()) game->uiInteractible(true, false, false, false);
    switch (result) {
    case ShowResult::Failed:
        engine::debugLog("Video failed to show");
        return;
    case ShowResult::Skipped:
        engine::debugLog("Video was skipped - Do NOT reward the player");
        return;
    case ShowResult::Finished:
        break;
    default:
        return;
    }
    switch (m_typeOfReward) {
    case rewardType::kSecondLife:
        // The flag is up only while the event is raised: a listener has to read it during the
        // call, as it is false again right after.
        Gameplay::_secondLifeRewarded = true;
        Gameplay::_continuePlaying.raise();
        Gameplay::_secondLifeRewarded = false;
        Analytics::LogEvent("AdsType", "Type", "SecondLifeOnContinue");
        break;
    case rewardType::kExtraCoins:
        offerCoins(popupGoal::kCoinReward, rewardType::kExtraCoinsAmount, "ExtraCoinsOnHome");
        break;
    case rewardType::kDoubleGameOverCoins:
        // Offers the round's coins once more instead of twice the sum: with 7 earned, the pop-up
        // offers another 7, which makes 14 in all.
        offerCoins(popupGoal::kDoubledCoins, Gameplay::_tipsEarned(), "2xCoinAtGameOver");
        break;
    default:
        break;
    }
}

// The coins are paid when the player claims them in the pop-up; without one nothing is
// offered, and nothing is counted as a reward.
void ads_controller::offerCoins(std::int32_t goal, std::int32_t amount, const char* adsType) {
    if (!popup_notificationManager::_ShowPopup.hasListeners()) return;
    popup_notificationManager::_ShowPopup.raise(false, goal, amount, "You got a reward", "coins", "Claim");
    Analytics::LogEvent("AdsType", "Type", adsType);
}

void ads_controller::GameScreenUpdate() {
    gameController* game = gameController::instance.get();
    if (!game) return;
    switch (m_typeOfReward) {
    case rewardType::kSecondLife:
        game->gameState(states::continue_Scr);
        break;
    case rewardType::kExtraCoins:
        game->gameState(states::home_Scr);
        break;
    case rewardType::kDoubleGameOverCoins:
        game->gameState(states::gameOver_Scr);
        break;
    default:
        break;
    }
}
