/*
 * Drives rewarded video requests through a real ads_controller and gameController that share one
 * node, and checks where the game lands and what the player gets. A request starts from a chosen
 * screen, passes through lookingAd_Scr and ends when the video service answers or is found
 * missing. The outcome is read from the current and old state, a counter on the continue event,
 * the recorded analytics and the log. The video service is registered by the tests that need one,
 * so without it the failure path runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/gameplay/Gameplay.h"
#include "game/services/Analytics.h"
#include "game/services/ads_controller.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scripted_videos.h"

namespace {
struct RecordingClient : AnalyticsClient {
    std::vector<std::string> seen;
    void logEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) override {
        // Reads the value as text only: an integer event would throw std::bad_variant_access here
        // and fail the test.
        seen.push_back(name + "/" + parameter + "/" + std::get<std::string>(value));
    }
};
}  // namespace

class Ads : public testing_support::EngineFixture {
protected:
    gameController* game = nullptr;
    ads_controller* ads = nullptr;
    RecordingClient analytics;
    int continued = 0;
    // The event is static and the listener captures this, so TearDown has to remove it or a later
    // raise would call into a destroyed fixture.
    engine::ListenerId continueCounter = Gameplay::_continuePlaying.add([this] { ++continued; });

    void SetUp() override {
        engine.setService<AnalyticsClient>(&analytics);
        engine::SceneNode& n = engine.activeScene()->createNode("services");
        game = &n.addComponent<gameController>();
        ads = &n.addComponent<ads_controller>();
        stepFrames(1);
    }
    void TearDown() override {
        Gameplay::_continuePlaying.remove(continueCounter);
        EngineFixture::TearDown();
        engine.setService<AnalyticsClient>(nullptr);
        engine.setService<RewardedVideoService>(nullptr);
    }
    // Writes the state directly instead of going through a screen change, so the requesting screen
    // is the only thing set up before the video is asked for.
    void request(states from, int reward) {
        game->currentState = from;
        ads->m_typeOfReward = reward;
        ads->ShowRewardedVideo();
    }
};

TEST_F(Ads, WithoutAVideoServiceTheVideoFailsAndReturnsToTheRequestingScreen) {
    struct Case {
        int reward;
        states from;
    };
    // For reward 1 the state goes continue_Scr, lookingAd_Scr, continue_Scr within the one call,
    // which leaves lookingAd_Scr as the old state.
    for (const Case& k : {Case{1, states::continue_Scr}, Case{2, states::home_Scr}, Case{3, states::gameOver_Scr}}) {
        request(k.from, k.reward);
        EXPECT_EQ(game->currentState, k.from) << k.reward;
        EXPECT_EQ(game->oldState, states::lookingAd_Scr) << "the video screen came in between";
    }
    EXPECT_TRUE(logged("Video failed to show"));
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(analytics.seen.empty());
}

TEST_F(Ads, OnlyAFinishedSecondLifeContinuesAndASecondRequestIsIgnored) {
    testing_support::ScriptedVideos video;
    engine.setService<RewardedVideoService>(&video);
    request(states::continue_Scr, 1);
    EXPECT_EQ(game->currentState, states::lookingAd_Scr);
    // Asked again while the first video is still open; the single placement below shows that it
    // never reached the service.
    ads->ShowRewardedVideo();
    EXPECT_EQ(video.placements, (std::vector<std::string>{"rewardedVideo"}));

    video.deliver(ShowResult::Skipped);
    EXPECT_EQ(game->currentState, states::continue_Scr);
    EXPECT_TRUE(logged("Video was skipped - Do NOT reward the player"));
    EXPECT_EQ(continued, 0);

    request(states::continue_Scr, 1);
    video.deliver(ShowResult::Finished);
    EXPECT_EQ(game->currentState, states::continue_Scr);
    EXPECT_EQ(continued, 1);
    // The list is compared whole, so it also proves that the skipped video before this one logged
    // no event.
    EXPECT_EQ(analytics.seen, (std::vector<std::string>{"AdsType/Type/SecondLifeOnContinue"}));
}

TEST_F(Ads, AResultOutsideTheVideoIsIgnored) {
    testing_support::ScriptedVideos video;
    engine.setService<RewardedVideoService>(&video);
    request(states::continue_Scr, 1);
    // Copied before the delivery so that the same callback can be called again once the game has
    // left lookingAd_Scr.
    auto late = video.pending;
    video.deliver(ShowResult::Finished);
    ASSERT_EQ(continued, 1);
    late(ShowResult::Finished);  // the same answer once more, from a confused service
    EXPECT_EQ(continued, 1) << "a second life is paid once";
    EXPECT_TRUE(logged("[ads] a video result outside the video is ignored"));
    EXPECT_EQ(video.rewards, (std::vector<std::string>{"A second life"}));
}
