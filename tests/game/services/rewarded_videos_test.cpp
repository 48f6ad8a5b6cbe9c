// The three rewards of the rewarded videos in the real game scene, pressed through the UI as a
// player presses them: with a scripted video service for every ending, and with the game's
// own promo clips played to their end card, left early, paused and torn down.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/asset_library.h"
#include "engine/core/screen.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/services/Analytics.h"
#include "game/services/ads_controller.h"
#include "game/services/musicController.h"
#include "game/services/promo/promoClipPlayer.h"
#include "game/ui/popups/popup_notificationManager.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/scripted_http.h"
#include "tests/support/scripted_videos.h"

namespace {

// Walks the running game scene from screen to screen by clicking UI nodes, asks for a reward, and
// checks where the game lands, what the wallet holds, and what the popup, log and analytics file
// show. The fixture brings the scene to home, and its helpers go on from there to the continue or
// game over screen. The video's answer comes from a scripted service when a test installs one, and
// otherwise from the game's promoClipPlayer, whose clip is then driven through its own buttons.
// Both report a ShowResult, and the game acts on it. A new screen needs its appear time stepped
// before it is tapped.
constexpr const char* kTapArea = "UI_spaceCamera/TapArea";
// These are node paths in the scene, looked up by name, so renaming or moving a node there means
// changing the path here too.
constexpr const char* kExtraCoins = "UI_spaceCamera/ExtraCoins/Offer";
constexpr const char* kWatchToContinue = "UI_spaceCamera/Continue/Receipt/Question/Ads";
constexpr const char* kPay = "UI_spaceCamera/Continue/Receipt/Question/Pay";
constexpr const char* kMainButton = "UI_spaceCamera/Continue/Slot/MainButton";
constexpr const char* kDoubleCoins = "UI_spaceCamera/Continue/Receipt/CoinsEarned/DoubleSlot/Double";
constexpr const char* kClaim = "UI_spaceOverlay/PopupNotification/Popup/Window/CallToAction";

// The values index the names in describe(), so a new reward goes in at the same position in both.
enum class Reward { SecondLife, ExtraCoins, DoubleCoins };

// Shared ground for the tests: a loaded game scene resting on home. The asset library, screen and
// scripted videos are members here, so they are destroyed before the base class and must be
// withdrawn from the engine first, which TearDown does.
class RewardedVideos : public ScreensTest {
protected:
    engine::AssetLibrary assets{STACKORAMA_CONTENT_DIR};
    engine::Screen screen{engine};
    testing_support::ScriptedVideos videos;

    void SetUp() override {
        engine.setService<engine::AssetLibrary>(&assets);
        content::registerScenes(engine);
        engine.loadScene(content::kGameSceneName);
        // Loading takes a varying number of frames. The cap of 600 turns a scene that never
        // reaches home into a failed assertion below rather than an endless loop.
        for (int i = 0; i < 600 && state() != states::home_Scr; ++i) stepFrames(1);
        ASSERT_EQ(state(), states::home_Scr);
        stepSeconds(3.0f);  // the home screen's flourish
    }
    void TearDown() override {
        // The base teardown runs while the services are still registered, so anything it shuts
        // down can still reach them. The pointers are cleared after it, before the objects behind
        // them go.
        ScreensTest::TearDown();
        engine.setService<RewardedVideoService>(nullptr);
        engine.setService<engine::AssetLibrary>(nullptr);
    }
    // An empty answer leaves the video open until a test calls deliver(). Tests that skip this
    // helper get the game's own clips.
    void useScriptedVideos(std::optional<ShowResult> answer) {
        videos.answer = answer;
        engine.setService<RewardedVideoService>(&videos);
    }
    void setOnline(bool online) {
        // The field is set before the event is raised, so a listener that reads it sees the new
        // state.
        deviceInternetController::instance->lastState = online;
        deviceInternetController::InternetStateChange.raise();
    }
    // From home to the continue screen: a drop, then the item falls out of play.
    void reachContinue() {
        ASSERT_TRUE(click(kTapArea));
        ASSERT_EQ(state(), states::gameplay_Scr);
        // Raised by hand, so the test does not depend on where the dropped item really lands.
        playableItemBehaviour::ItemOut.raise();
        stepFrames(1);
        ASSERT_EQ(state(), states::continue_Scr);
        comeUp();
    }
    // The player waits for a new screen to come up before tapping it.
    void comeUp() { stepSeconds(static_cast<float>(gameController::kScreenAppearSeconds)); }
    void reachGameOver(int tips) {
        reachContinue();
        // Set before the press that opens game over, since the doubling offer there depends on it:
        // 7 tips show the button, 0 hide it.
        Gameplay::m_tipsEarned = tips;
        ASSERT_TRUE(click(kMainButton));
        ASSERT_EQ(state(), states::gameOver_Scr);
        comeUp();
    }
    // Goes to the reward's screen and presses its video button.
    void request(Reward reward) {
        if (reward == Reward::SecondLife) {
            setOnline(true);  // the video-continue button shows only online
            reachContinue();
            ASSERT_TRUE(click(kWatchToContinue));
        } else if (reward == Reward::ExtraCoins) {
            ASSERT_TRUE(click(kExtraCoins));
        } else {
            reachGameOver(7);
            ASSERT_TRUE(click(kDoubleCoins));
        }
    }
    // The screen that holds the reward's video button, where the game returns after the video. A
    // finished second life is the exception, as it goes on to gameplay.
    static states home(Reward reward) {
        return reward == Reward::SecondLife ? states::continue_Scr : reward == Reward::ExtraCoins ? states::home_Scr : states::gameOver_Scr;
    }
    bool popupShown() const { return popup_notificationManager::instance && popup_notificationManager::instance->shown(); }
    // Counts the lines of the analytics file that mention AdsType. The file grows through a test,
    // so callers compare a count from before with one from after. A file that cannot be opened
    // counts as 0.
    int adsTypeEvents() const {
        std::ifstream file(dataFolder.path() / LocalAnalyticsFile::kFileName);
        int count = 0;
        for (std::string line; std::getline(file, line);) count += line.find("\"AdsType\"") != std::string::npos;
        return count;
    }
    // Null when there is no player or nothing is playing, so tests use it both to reach the clip
    // and to check that it has gone.
    promoClip* clip() const { return promoClipPlayer::instance ? promoClipPlayer::instance->playing() : nullptr; }
    // Needs a clip playing, because it takes the root node's name from it. "EndCard" becomes that
    // name followed by "/EndCard".
    std::string clipPath(const char* below) const { return clip()->node().name() + "/" + below; }
};

struct Case {
    Reward reward;
    std::optional<ShowResult> result;  // none: the service never calls back
};

// Names a case for the failure trace: ExtraCoins with no result reads "extra coins, no answer".
// Both arrays are indexed by enum value, so their order has to follow the enums.
std::string describe(const Case& c) {
    const char* rewards[] = {"second life", "extra coins", "double coins"};
    const char* results[] = {"failed", "skipped", "finished"};
    return std::string(rewards[static_cast<int>(c.reward)]) + ", " + (c.result ? results[static_cast<int>(*c.result)] : "no answer");
}

}  // namespace

TEST_F(RewardedVideos, EveryRewardForEveryEnding) {
    // All twelve pairs of reward and ending run in one scene, so each case must leave the game
    // somewhere the next one can get home from.
    const Case cases[] = {
        {Reward::SecondLife, ShowResult::Finished}, {Reward::SecondLife, ShowResult::Skipped},  {Reward::SecondLife, ShowResult::Failed},
        {Reward::SecondLife, std::nullopt},         {Reward::ExtraCoins, ShowResult::Finished}, {Reward::ExtraCoins, ShowResult::Skipped},
        {Reward::ExtraCoins, ShowResult::Failed},   {Reward::ExtraCoins, std::nullopt},         {Reward::DoubleCoins, ShowResult::Finished},
        {Reward::DoubleCoins, ShowResult::Skipped}, {Reward::DoubleCoins, ShowResult::Failed},  {Reward::DoubleCoins, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        // Each case from a fresh home screen with 100 coins.
        if (state() == states::lookingAd_Scr) videos.deliver(ShowResult::Failed);
        comeUp();
        // Steps back one screen at a time, from continue to game over to home. A case that ended
        // further along skips the presses it does not need.
        if (state() == states::continue_Scr) click(kMainButton);
        comeUp();
        if (state() == states::gameOver_Scr) click(kMainButton);
        comeUp();
        ASSERT_EQ(state(), states::home_Scr);
        data().wallet = 100;
        // Cleared so that extra coins taken in earlier cases do not weigh on this one.
        data().extraTipRewardDailyCounter = 0;
        useScriptedVideos(c.result);
        const int adsBefore = adsTypeEvents();
        request(c.reward);
        // A failed ASSERT inside request() returns from that helper only, so without this check
        // the case would go on from the wrong screen.
        if (HasFatalFailure()) return;

        if (!c.result) {
            // The game waits for the video; the continue countdown waits with it.
            const float countdown = component<engine::Slider>(content::names::kContinueTimer).value();
            // Long enough for a running countdown to move visibly. The slider is compared exactly,
            // since nothing should touch it while the video is up.
            stepSeconds(12.0f);
            EXPECT_EQ(state(), states::lookingAd_Scr);
            if (c.reward == Reward::SecondLife) {
                EXPECT_EQ(component<engine::Slider>(content::names::kContinueTimer).value(), countdown);
                EXPECT_FALSE(click(kPay)) << "the continue screen under the video takes no tap";
                EXPECT_EQ(data().wallet, 100);
            }
            continue;
        }
        EXPECT_EQ(videos.placements.back(), "rewardedVideo");
        const bool finished = *c.result == ShowResult::Finished;
        if (c.reward == Reward::SecondLife) {
            EXPECT_EQ(state(), finished ? states::gameplay_Scr : states::continue_Scr);
            EXPECT_EQ(data().wallet, 100) << "a second life costs nothing";
            if (!finished) {
                // The continue screen takes input again: paying works after the video.
                comeUp();
                ASSERT_TRUE(click(kPay));
                EXPECT_EQ(state(), states::gameplay_Scr);
                // Paying costs 40 coins: 100 - 40 = 60. Together with the check above, this shows
                // that the failed or skipped video itself took nothing.
                EXPECT_EQ(data().wallet, 60);
            }
            // A finished video and a paid continue both leave a round in play. Dropping the item
            // and losing it ends the round, so the next case finds a screen it can leave.
            click(kTapArea);
            playableItemBehaviour::ItemOut.raise();
            stepFrames(1);
        } else {
            EXPECT_EQ(state(), home(c.reward));
            EXPECT_EQ(popupShown(), finished);
            if (finished) {
                // Read before the claim, to show afterwards that collecting a video's coins leaves
                // the daily reward's date alone.
                const engine::DotNetDateTime lastClaim = data().lastDailyRewardDate;
                comeUp();
                ASSERT_TRUE(click(kClaim));
                stepSeconds(1.0f);
                // From 100 coins, the extra coins add 10, and doubling adds the 7 tips that
                // request() set up for the game over screen.
                EXPECT_EQ(data().wallet, c.reward == Reward::ExtraCoins ? 110 : 107);
                EXPECT_EQ(gameDataController::_rewardsClaimed, 0) << "a video's coins are not a daily claim";
                EXPECT_EQ(data().lastDailyRewardDate, lastClaim);
            } else {
                EXPECT_EQ(data().wallet, 100);
            }
        }
        EXPECT_EQ(adsTypeEvents() - adsBefore, finished ? 1 : 0) << "a reward is counted only when it is offered";
    }
}

TEST_F(RewardedVideos, SkippedSecondLifeThenPayWithNoCoinsStaysAndGivingUpStillWorks) {
    useScriptedVideos(ShowResult::Skipped);
    // With an empty wallet, paying can succeed only if the skipped video wrongly left a free
    // continue behind.
    data().wallet = 0;
    request(Reward::SecondLife);
    ASSERT_EQ(state(), states::continue_Scr);
    comeUp();
    ASSERT_TRUE(click(kPay));
    EXPECT_EQ(state(), states::continue_Scr) << "no free continue after a skipped video";
    ASSERT_TRUE(click(kMainButton));
    EXPECT_EQ(state(), states::gameOver_Scr);
}

TEST_F(RewardedVideos, ASecondRequestWhileShowingIsIgnored) {
    useScriptedVideos(std::nullopt);
    request(Reward::ExtraCoins);
    ASSERT_EQ(state(), states::lookingAd_Scr);
    // Called directly, past the button, so it is the controller's own guard that is tested. One
    // placement recorded means the second request never reached the service.
    ads_controller::instance->ForExtraCoins();
    EXPECT_EQ(videos.placements.size(), 1u);
    videos.deliver(ShowResult::Finished);
    EXPECT_EQ(state(), states::home_Scr);
}

TEST_F(RewardedVideos, ADoubleCoinVideoAfterNoCoinsOffersNothingToAdd) {
    useScriptedVideos(ShowResult::Finished);
    reachGameOver(0);
    EXPECT_FALSE(shown(kDoubleCoins)) << "nothing to double: the button is gone";
    data().wallet = 5;
    // The button is hidden, so the controller is called directly. The video still finishes and
    // offers a popup, but it must read +0 coins, and claiming it leaves the wallet at 5.
    ads_controller::instance->forDoubleGameOverCoins();
    EXPECT_EQ(state(), states::gameOver_Scr);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popup_notificationManager::instance->popupText.details->text().find("+0 coins") != std::string::npos, true)
        << popup_notificationManager::instance->popupText.details->text();
    comeUp();
    ASSERT_TRUE(click(kClaim));
    stepSeconds(1.0f);
    EXPECT_EQ(data().wallet, 5);
}

// --- the game's own clips ---------------------------------------------------------------------

TEST_F(RewardedVideos, AClipPlaysToItsEndCardAndPaysOnceCollected) {
    musicController& music = *musicController::instance;
    // Read before the video opens, because the clip lowers it. The same value is expected back
    // once the clip has gone.
    const float musicVolume = music.backgound_01->volume;
    ASSERT_TRUE(click(kExtraCoins));
    ASSERT_EQ(state(), states::lookingAd_Scr);
    ASSERT_TRUE(clip());
    EXPECT_TRUE(shown(clipPath("PromoTag"))) << "labelled as a promo";
    EXPECT_FLOAT_EQ(music.backgound_01->volume, musicVolume * musicController::kDuckedShare) << "music ducked";
    comeUp();
    EXPECT_FALSE(click(kExtraCoins)) << "the clip covers the game";

    // Brackets the clip's length: no end card after the appear time plus 14.5 s, and one a second
    // later. Changing a clip's length means changing these steps and the 15.2 s used further down.
    stepSeconds(14.5f);
    EXPECT_FALSE(shown(clipPath("EndCard")));
    stepSeconds(1.0f);
    ASSERT_TRUE(shown(clipPath("EndCard")));
    EXPECT_EQ(label(clipPath("EndCard/Card/Reward")), "+10 coins");
    ASSERT_TRUE(click(clipPath("EndCard/Card/Collect")));
    stepFrames(2);
    EXPECT_FALSE(clip());
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_FLOAT_EQ(music.backgound_01->volume, musicVolume) << "music back";
    ASSERT_TRUE(popupShown());
    // Taken after the clip has closed and before the claim, so the 10 coins are shown to arrive
    // with the popup's button.
    const int wallet = data().wallet;
    comeUp();
    ASSERT_TRUE(click(kClaim));
    stepSeconds(1.0f);
    EXPECT_EQ(data().wallet, wallet + 10);
}

// The week's wallpapers come from the engine's calendar, never the machine's: a week names the
// same three for every player, and the next week brings others.
TEST_F(RewardedVideos, TheWallpapersOfTheWeekFollowTheGamesCalendar) {
    using namespace std::chrono;
    promoClipPlayer& player = *promoClipPlayer::instance;
    const auto wallpapers =
        std::find_if(player.m_clips.begin(), player.m_clips.end(), [](const engine::Template& t) { return t.name == "PromoWallpapers"; });
    ASSERT_NE(wallpapers, player.m_clips.end());
    // Leaves the player one clip to choose from. The braced list copies the clip before the
    // assignment replaces the vector's contents, so the iterator is still valid when it is read.
    player.m_clips = {*wallpapers};
    // Shows the clip at noon on the given day and returns the first wallpaper's name, or an empty
    // string if no clip came up. The fixed calendar lasts for one call.
    auto firstWallpaper = [&](sys_days day) {
        testing_support::FixedWallClock calendar(engine, day + hours(12));
        player.show("rewardedVideo", {[](ShowResult) {}, ""});
        stepFrames(2);
        EXPECT_TRUE(clip());
        const std::string name = clip() ? label(clipPath("Stage/Name")) : "";
        // The clip must go before the next call, because the player refuses a show while one is
        // playing.
        if (clip()) engine.destroy(clip()->node());
        stepFrames(2);
        return name;
    };
    // 3 March 2031 is a Monday. Six days on is Sunday the 9th, still the same week, and seven days
    // on is Monday the 10th, the first day of the next.
    const sys_days monday = year{2031} / March / 3;
    const std::string thisWeek = firstWallpaper(monday);
    EXPECT_FALSE(thisWeek.empty());
    EXPECT_EQ(firstWallpaper(monday + days(6)), thisWeek) << "the same week";
    EXPECT_NE(firstWallpaper(monday + days(7)), thisWeek) << "the next week";
}

TEST_F(RewardedVideos, LeavingEarlyAsksFirstAndCountsAsSkipped) {
    ASSERT_TRUE(click(kExtraCoins));
    stepSeconds(3.0f);
    ASSERT_TRUE(click(clipPath("Close")));
    ASSERT_TRUE(shown(clipPath("LeaveDialog")));
    EXPECT_EQ(label(clipPath("LeaveDialog/Card/Question")), "<b>Leave the video? You won't get your reward.</b>");
    // The clip's own time at the moment of asking. It has to stand still for the 2 s the question
    // shows, then move on after KeepWatching.
    const float asked = clip()->elapsed();
    stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(clip()->elapsed(), asked) << "the clip holds while the question shows";
    ASSERT_TRUE(click(clipPath("LeaveDialog/Card/KeepWatching")));
    stepSeconds(1.0f);
    EXPECT_GT(clip()->elapsed(), asked);

    // Asks a second time, now to leave. The log line shows that the game took it as a skip, and no
    // popup means no coins were offered.
    ASSERT_TRUE(click(clipPath("Close")));
    ASSERT_TRUE(click(clipPath("LeaveDialog/Card/Leave")));
    stepFrames(2);
    EXPECT_FALSE(clip());
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_TRUE(logged("Video was skipped - Do NOT reward the player"));
    EXPECT_FALSE(popupShown());
}

TEST_F(RewardedVideos, LosingFocusPausesTheClip) {
    ASSERT_TRUE(click(kExtraCoins));
    stepSeconds(2.0f);
    screen.setFocused(false);
    // Read with no frame stepped since focus was lost. About 2 s played, 5 s away and 1 s back
    // should come to about 3 s on the clip, not 8.
    const float paused = clip()->elapsed();
    stepSeconds(5.0f);
    EXPECT_FLOAT_EQ(clip()->elapsed(), paused);
    screen.setFocused(true);
    stepSeconds(1.0f);
    EXPECT_NEAR(clip()->elapsed(), paused + 1.0f, 0.05f);
}

TEST_F(RewardedVideos, AClipTornDownFailsOnceAndTheGameGoesBack) {
    ASSERT_TRUE(click(kExtraCoins));
    stepSeconds(1.0f);
    // Removes the clip from outside while the game waits on it. Without an answer from the
    // teardown, the game would stay on the video screen.
    engine.destroy(clip()->node());
    stepFrames(2);
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_TRUE(logged("Video failed to show"));
    // The controller logs this line for a result that arrives when no video is awaited, so a
    // second answer from the clip would show up here.
    EXPECT_FALSE(logged("[ads] a video result outside the video is ignored")) << "one answer only";
}

// Each ending of a clip answers exactly once, whoever asked.
TEST_F(RewardedVideos, TheClipServiceAnswersOncePerShowInEveryEnding) {
    promoClipPlayer& player = *promoClipPlayer::instance;
    // One way for a clip to end: the steps that bring it about, and the single result the caller
    // should get.
    struct Ending {
        const char* name;
        std::function<void()> act;
        ShowResult expected;
    };
    const Ending endings[] = {
        {"collected",
         [&] {
             stepSeconds(15.2f);
             EXPECT_TRUE(click(clipPath("EndCard/Card/Collect")));
         },
         ShowResult::Finished},
        {"closed after the end",
         [&] {
             // Closing once the end card is up asks nothing and still counts as finished. The next
             // ending presses the same button before the end, gets the question, and counts as
             // skipped.
             stepSeconds(15.2f);
             EXPECT_TRUE(click(clipPath("Close")));
         },
         ShowResult::Finished},
        {"left",
         [&] {
             EXPECT_TRUE(click(clipPath("Close")));
             EXPECT_TRUE(click(clipPath("LeaveDialog/Card/Leave")));
         },
         ShowResult::Skipped},
        {"torn down", [&] { engine.destroy(clip()->node()); }, ShowResult::Failed},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        // The callback writes here by reference, so the clip has to be gone before the iteration
        // ends, which the last check in the loop confirms.
        std::vector<ShowResult> answers;
        player.show("rewardedVideo", {[&](ShowResult r) { answers.push_back(r); }, "+1 coins"});
        ASSERT_TRUE(clip());
        // A second request while one plays is refused at once; the first goes on.
        std::vector<ShowResult> second;
        player.show("rewardedVideo", {[&](ShowResult r) { second.push_back(r); }, "+1 coins"});
        // Checked without stepping a frame, so the refusal has to come from inside show() itself.
        EXPECT_EQ(second, (std::vector<ShowResult>{ShowResult::Failed}));
        e.act();
        // Gives a late second answer time to arrive, so that comparing the whole list proves there
        // was exactly one.
        stepSeconds(1.0f);
        EXPECT_EQ(answers, (std::vector<ShowResult>{e.expected}));
        EXPECT_FALSE(clip());
    }
    // A clip whose content is missing cannot be shown.
    player.m_clips = {{"Broken", [](engine::SceneNode& root) { root.addComponent<promoClip>(); }}};
    std::vector<ShowResult> answers;
    // The clip in the list is a bare promoClip with no nodes below it. It must answer Failed
    // within two frames, or a caller would wait for a video that cannot play.
    player.show("rewardedVideo", {[&](ShowResult r) { answers.push_back(r); }, ""});
    stepFrames(2);
    EXPECT_EQ(answers, (std::vector<ShowResult>{ShowResult::Failed}));
    EXPECT_TRUE(logged("[promo] the clip \"Broken\" is missing some of its content"));
}
