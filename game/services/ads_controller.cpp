#include "game/services/ads_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/services/Analytics.h"
#include "game/services/musicController.h"
#include "game/ui/ExtensionMethods.h"
#include "game/ui/popups/popup_notificationManager.h"

namespace {
OfflineRewardedVideos offlineVideos;
}

void ads_controller::onCreate() { ExtensionMethods::makeSingleton(this, instance, node()); }

RewardedVideoService& ads_controller::service() const {
    RewardedVideoService* s = engine().service<RewardedVideoService>();
    return s ? *s : offlineVideos;
}

void ads_controller::ShowRewardedVideo() {
    gameController* game = gameController::instance.get();
    if (!game || genericTools::stateCheck(states::lookingAd_Scr)) return;
    game->gameState(states::lookingAd_Scr);
    if (musicController* music = musicController::instance.get()) music->btnPressSE();
    engine::Handle<ads_controller> self(this);
    service().show(kPlacementId, [self](ShowResult result) {
        if (self) self->HandleShowResult(result);
    });
}

void ads_controller::forSecondLife() {
    m_typeOfReward = 1;
    ShowRewardedVideo();
}

void ads_controller::ForExtraCoins() {
    m_typeOfReward = 2;
    ShowRewardedVideo();
}

void ads_controller::forDoubleGameOverCoins() {
    m_typeOfReward = 3;
    ShowRewardedVideo();
}

void ads_controller::HandleShowResult(ShowResult result) {
    GameScreenUpdate();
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
    case 1:
        Gameplay::_continuePlaying.raise();
        Analytics::LogEvent("AdsType", "Type", "SecondLifeOnContinue");
        break;
    case 2:
        popup_notificationManager::_ShowPopup.raise(false, 1, 10, "You got a reward", "coins", "Claim");
        Analytics::LogEvent("AdsType", "Type", "ExtraCoinsOnHome");
        break;
    case 3:
        popup_notificationManager::_ShowPopup.raise(false, 3, Gameplay::_tipsEarned(), "You got a reward", "coins", "Claim");
        Analytics::LogEvent("AdsType", "Type", "2xCoinAtGameOver");
        break;
    default:
        break;
    }
}

void ads_controller::GameScreenUpdate() {
    gameController* game = gameController::instance.get();
    if (!game) return;
    switch (m_typeOfReward) {
    case 1: game->gameState(states::continue_Scr); break;
    case 2: game->gameState(states::home_Scr); break;
    case 3: game->gameState(states::gameOver_Scr); break;
    default: break;
    }
}
