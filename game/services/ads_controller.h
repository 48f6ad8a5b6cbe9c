// Rewarded videos for three rewards: a second life on the continue screen (1), 10 coins on
// the home screen (2) and the round's coins once more on the game-over screen (3). While a
// video runs the game is in lookingAd_Scr; any result returns to the requesting screen, and
// only a finished video rewards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

enum class ShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

// What the platform's rewarded-video service provides: show a video for a placement and call
// back once, on the main thread, with the result.
class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    virtual void show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) = 0;
};

// These machines are offline: no video can be shown.
class OfflineRewardedVideos : public RewardedVideoService {
public:
    void show(const std::string&, std::function<void(ShowResult)> resultCallback) override { resultCallback(ShowResult::Failed); }
};

class ads_controller : public engine::Component {
public:
    static inline engine::Handle<ads_controller> instance;
    static constexpr const char* kPlacementId = "rewardedVideo";

    // The reward of the video being requested or shown; the buttons set it before asking.
    std::int32_t m_typeOfReward = 1;

    void ShowRewardedVideo();
    void forSecondLife();
    void ForExtraCoins();
    void forDoubleGameOverCoins();
    void HandleShowResult(ShowResult result);
    void GameScreenUpdate();

protected:
    void onCreate() override;

private:
    RewardedVideoService& service() const;
};
