// What a rewarded-video service provides: show a video for a placement and call back exactly
// once, on the main thread, with finished, skipped or failed. The game's own promo clips
// (promoClipPlayer) are one; a test registers a scripted one as an engine service.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

enum class ShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
    std::string rewardText;  // what a finished video earns, for its end card ("+10 coins")
};

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    virtual void show(const std::string& placementId, ShowOptions options) = 0;
};
