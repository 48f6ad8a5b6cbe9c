// Rewarded videos for three rewards (rewardType): a second life on the continue screen, 10 coins
// on the home screen and the round's coins once more on the game-over screen. While a
// video runs the game is in lookingAd_Scr; any result returns to the requesting screen, and
// only a finished video rewards. A result that arrives outside lookingAd_Scr (late, or a
// second one) is ignored, so no reward is ever paid twice.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "game/services/promo/RewardedVideoService.h"
#include "game/services/rewardType.h"

class ads_controller : public engine::Component {
public:
    static inline engine::Handle<ads_controller> instance;
    static constexpr const char* kPlacementId = "rewardedVideo";

    // The reward of the video being requested or shown; the buttons set it before asking.
    std::int32_t m_typeOfReward = rewardType::kSecondLife;

    void ShowRewardedVideo();
    void forSecondLife();
    void ForExtraCoins();
    void forDoubleGameOverCoins();
    void HandleShowResult(ShowResult result);
    void GameScreenUpdate();

protected:
    void onCreate() override;

private:
    // The service registered with the engine (a test's), else the game's promo clips.
    RewardedVideoService* service() const;
    std::string rewardText() const;
    void offerCoins(std::int32_t goal, std::int32_t amount, const char* adsType);
};
