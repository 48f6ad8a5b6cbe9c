// A rewarded-video service a test scripts: it answers every show at once with `answer`, or,
// with no answer set, holds the callback until the test delivers a result (or never, as a
// service that never calls back).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/promo/RewardedVideoService.h"

namespace testing_support {

struct ScriptedVideos : RewardedVideoService {
    std::optional<ShowResult> answer;
    std::vector<std::string> placements;
    std::vector<std::string> rewards;  // each show's reward text
    std::function<void(ShowResult)> pending;

    void show(const std::string& placementId, ShowOptions options) override {
        placements.push_back(placementId);
        rewards.push_back(options.rewardText);
        if (answer) options.resultCallback(*answer);
        else pending = std::move(options.resultCallback);
    }
    // Delivers the held callback's result; a second delivery of the same show does nothing.
    void deliver(ShowResult result) {
        auto callback = std::exchange(pending, nullptr);
        if (callback) callback(result);
    }
};

}  // namespace testing_support
