// The daily reward through the real game scene, online through a scripted HTTP service: when
// the panel opens, what it offers, claiming through the pop-up, the way out, and the first
// screen's wait for the first answer.
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/serial/local_time.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "game/progress/DailyRewardButton.h"
#include "game/progress/DailyRewards.h"
#include "game/progress/TimeManager.h"
#include "game/progress/gameDataFile.h"
#include "game/services/onlineAddresses.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/scripted_http.h"
#include "tests/support/test_http_server.h"
#include "tests/support/time_zone.h"

namespace {

using namespace std::chrono;
using testing_support::ScriptedHttpClient;

// Boots the real game scene with a chosen save file and server date, then checks the daily reward
// panel, its claims and its layout. The fixture's HTTP script answers the probe and the date
// request from a few flags, and boot() steps frames until the loading screen is left. From there
// the tests act through taps and keys and compare the screen, the data in memory and the save
// file. Several values live in statics, so the fixture resets them around each test.
constexpr const char* kProbe = "https://probe.test/";
constexpr const char* kDateAddress = "https://date.test/";
constexpr const char* kPanel = "UI_spaceOverlay/MenuPanels/DailyReward";
constexpr const char* kWeek = "UI_spaceOverlay/MenuPanels/DailyReward/Week";
constexpr const char* kClose = "UI_spaceOverlay/MenuPanels/DailyReward/Heading/Close";
constexpr const char* kClaim = "UI_spaceOverlay/PopupNotification/Popup/Window/CallToAction";
constexpr const char* kPopupDetails = "UI_spaceOverlay/PopupNotification/Popup/Window/Details";
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// 09:30 universal time on a day of December 2026; the 7th is a Monday.
std::int64_t december(int day, int hour = 9) {
    // Gives Unix seconds: whole days since 1970 times 86,400, plus the time of day. december(9) is
    // 20,796 days and 34,200 seconds, that is 1,796,808,600.
    return sys_days(2026y / December / day).time_since_epoch().count() * 86'400 + hour * 3'600 + 30 * 60;
}

// The part of the save file that a case chooses; boot() fills in the rest. Writing the defaults
// still differs from a first start, for which boot() is told to write no file.
struct Saved {
    std::int32_t rewardsClaimed = 0;
    std::optional<engine::DotNetDateTime> lastClaim;  // none: the minimum date, as a first start has
    std::int32_t wallet = 0;
    std::int32_t extraTipCounter = 0;
};

class DailyRewardPanel : public ScreensTest {
protected:
    ScriptedHttpClient http{engine};
    testing_support::ManualClock clock{engine};
    onlineAddresses addresses{kProbe, kDateAddress};
    bool online = true;
    // With this false a request stays open without a result, while online = false makes it end as
    // failed. The loading screen waits on the first and moves on after the second.
    bool answering = true;
    std::int64_t serverNow = december(9);

    void SetUp() override {
        // The date is static and would otherwise carry over from an earlier test in the same
        // process.
        TimeManager::currentTime = {};
        engine.setService<onlineAddresses>(&addresses);
        // Captures this and reads the flags at each call, so a test can change them while the game
        // is running. Being silent takes precedence over being offline, and both over the address.
        http.respond = [this](const std::string& url) -> std::optional<engine::HttpResponse> {
            if (!answering) return std::nullopt;
            if (!online) return ScriptedHttpClient::noAnswer();
            // Addresses other than the date address get a bare 200, which is enough to count as
            // online; the date comes in the reply to the date address.
            if (url != kDateAddress) return ScriptedHttpClient::answer(200);
            return ScriptedHttpClient::answer(200, testing_support::TestHttpServer::httpDate(system_clock::from_time_t(serverNow)));
        };
    }
    void TearDown() override {
        ScreensTest::TearDown();
        // addresses is a member of this fixture, so the engine must let go of it, and does so
        // after the scene has been torn down.
        engine.setService<onlineAddresses>(nullptr);
        TimeManager::currentTime = {};
        gameDataController::_rewardsClaimed = 0;
    }

    // Writes the save file, then boots the game scene until it leaves the loading screen.
    void boot(const Saved& saved, bool writeFile = true) {
        // The file has to be on disk before the scene loads, because the game reads it while
        // starting.
        if (writeFile) {
            GameData record;
            record.setRewardsClaimed(saved.rewardsClaimed);
            if (saved.lastClaim) record.setLastDailyRewardDate(*saved.lastClaim);
            record.setPlayerWallet(saved.wallet);
            record.setExtraTipRewardDailyCounter(saved.extraTipCounter);
            record.setBgMusic(true);
            record.setEffectMusic(true);
            ASSERT_TRUE(saveGameDataFile(gameDataPath(dataFolder.path()), record));
        }
        content::registerScenes(engine);
        engine.loadScene(content::kGameSceneName);
        // The limit of 600 frames ends the loop when no answer comes, leaving the game on the
        // loading screen. Two tests rely on that, and others check the state after boot().
        for (int i = 0; i < 600 && state() == states::loading_Scr; ++i) stepFrames(1);
    }

public:
    // Negative hours give a moment after unixNow, which the cases use for claims that lie ahead.
    // It is public because the case table outside the class calls it.
    static engine::DotNetDateTime hoursBefore(std::int64_t unixNow, int hours) {
        return engine::localTimeFromUnix(unixNow - hours * 3'600);
    }

protected:
    // The index counts from 0, so reward(0) is the one labelled 1.
    DailyRewardButton& reward(int index) const {
        return *at(kWeek).child(static_cast<std::size_t>(index)).getComponent<DailyRewardButton>();
    }
    bool offered(int index) const { return reward(index)._button()->interactable(); }
    float alpha(int index) const { return reward(index)._canvasGroup()->alpha(); }
    std::string rewardPath(int index) const { return std::string(kWeek) + "/" + reward(index).node().name(); }
    // Taps the button's own node and reports whether the tap landed, which is false once the panel
    // is hidden. The frame that follows lets the game react.
    bool clickReward(int index) {
        const bool hit = ui.tap(&reward(index)._button()->node()).hit();
        stepFrames(1);
        return hit;
    }
    // Reads from disk rather than from memory, so it shows what a restart would find. A file that
    // fails to load marks the test as failed and yields a default record.
    GameData savedFile() const {
        auto loaded = loadGameDataFile(gameDataPath(dataFolder.path()));
        EXPECT_TRUE(loaded.ok());
        return loaded.ok() ? loaded.value() : GameData();
    }
};

TEST_F(DailyRewardPanel, FirstStartOnlineOffersTheFirstRewardAndTheClaimIsPaidOnce) {
    boot({}, false);
    ASSERT_EQ(state(), states::dailyReward_Scr);
    EXPECT_TRUE(shown(kPanel));
    EXPECT_EQ(label("UI_spaceOverlay/MenuPanels/DailyReward/Heading/Day"), "Day 3");  // a Wednesday
    ASSERT_EQ(at(kWeek).childCount(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(reward(i)._DayLabelText()->text(), std::to_string(i + 1));
        // The amounts rise by 10 with each reward, from 10 for the first to 70 for the seventh.
        EXPECT_EQ(reward(i)._RewardLabelText()->text(), std::to_string(10 * (i + 1)) + " Coins");
        EXPECT_EQ(offered(i), i == 0);
    }
    EXPECT_EQ(reward(0)._RewardLabelImage()->colour(), (glm::vec4{216.0f / 255.0f, 0.0f, 98.0f / 255.0f, 1.0f}));
    EXPECT_FALSE(shown("UI_spaceOverlay/MenuPanels/DailyReward/WeekNote"));

    EXPECT_TRUE(clickReward(0));
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(label(kPopupDetails), "+10 coins");
    EXPECT_FALSE(clickReward(0)) << "the panel is gone: a second tap finds nothing";
    stepSeconds(0.5f);  // the pop-up comes up
    EXPECT_TRUE(click(kClaim));
    // The result is ignored on purpose: whether or not this tap lands, the wallet must hold 10 and
    // not 20.
    click(kClaim);  // a double tap on the pop-up's button
    stepSeconds(1.0f);
    EXPECT_EQ(data().wallet, 10);
    EXPECT_EQ(gameDataController::_rewardsClaimed, 1);
    EXPECT_EQ(data().extraTipRewardDailyCounter, 1) << "the daily reward counts as one extra-coin reward";
    const GameData file = savedFile();
    EXPECT_EQ(file.getPlayerWallet(), 10);
    EXPECT_EQ(file.getRewardsClaimed(), 1);
    // The saved date is the one TimeManager took from the server, stored as local time.
    EXPECT_EQ(file.getLastDailyRewardDate(), TimeManager::currentTime);
    EXPECT_EQ(file.getLastDailyRewardDate().kind, engine::DateTimeKind::Local);
}

// One row of the table below. The heading and the offered index are read just for rows where the
// panel opens.
struct OpenCase {
    const char* what;
    Saved saved;
    std::int64_t serverNow;
    bool online;
    bool opens;
    const char* heading;
    int offeredIndex;  // -1: none
};

// GoogleTest finds this overload through the argument's type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.what; }

class WhenThePanelOpens : public DailyRewardPanel, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(WhenThePanelOpens, AndWhatItOffers) {
    const OpenCase& c = GetParam();
    online = c.online;
    serverNow = c.serverNow;
    boot(c.saved);
    ASSERT_EQ(state(), c.opens ? states::dailyReward_Scr : states::home_Scr);
    if (!c.opens) return;
    EXPECT_EQ(label("UI_spaceOverlay/MenuPanels/DailyReward/Heading/Day"), c.heading);
    const std::int32_t claimed = std::max(c.offeredIndex, 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(offered(i), i == c.offeredIndex) << "reward " << i + 1;
        // Claimed rewards and the one on offer are drawn in full, later ones at 0.3. With index 2,
        // rewards 1 to 3 are full and 4 to 7 faded; with index -1 the whole week is full.
        const bool full = c.offeredIndex < 0 || i <= claimed;
        EXPECT_FLOAT_EQ(alpha(i), full ? 1.0f : 0.3f) << "reward " << i + 1;
    }
    EXPECT_EQ(shown("UI_spaceOverlay/MenuPanels/DailyReward/WeekNote"), c.offeredIndex < 0);
}

// The rows sit on both sides of each limit. 23 hours is too soon and 24 is enough; a claim 23
// hours ahead still blocks, one 48 hours ahead does not. Three claims up to Saturday count for
// nothing on Monday, so index 0 is offered. On Sunday with five claimed the heading says "Day 7"
// but index 5 is offered, because the offer follows the count and the heading follows the weekday.
// Counts of seven or more offer nothing, and a negative one is treated as zero.
const OpenCase kOpenCases[] = {
    {"Offline", {.lastClaim = engine::DotNetDateTime{}}, december(9), false, false, "", -1},
    {"TwentyThreeHoursAfterTheLastClaim",
     {.rewardsClaimed = 1, .lastClaim = DailyRewardPanel::hoursBefore(december(9), 23)},
     december(9),
     true,
     false,
     "",
     -1},
    {"TwentyFourHoursAfterTheLastClaim",
     {.rewardsClaimed = 1, .lastClaim = DailyRewardPanel::hoursBefore(december(9), 24)},
     december(9),
     true,
     true,
     "Day 3",
     1},
    {"AClaimLessThanADayAhead",
     {.rewardsClaimed = 1, .lastClaim = DailyRewardPanel::hoursBefore(december(9), -23)},
     december(9),
     true,
     false,
     "",
     -1},
    {"AClaimTwoDaysAhead",
     {.rewardsClaimed = 1, .lastClaim = DailyRewardPanel::hoursBefore(december(9), -48)},
     december(9),
     true,
     true,
     "Day 3",
     1},
    {"MondayAfterThursdayFridayAndSaturday",
     {.rewardsClaimed = 3, .lastClaim = DailyRewardPanel::hoursBefore(december(7), 48)},
     december(7),
     true,
     true,
     "Day 1",
     0},
    {"Sunday", {.rewardsClaimed = 5, .lastClaim = DailyRewardPanel::hoursBefore(december(13), 30)}, december(13), true, true, "Day 7", 5},
    {"TwoClaimed",
     {.rewardsClaimed = 2, .lastClaim = DailyRewardPanel::hoursBefore(december(10), 25)},
     december(10),
     true,
     true,
     "Day 4",
     2},
    {"SevenClaimed",
     {.rewardsClaimed = 7, .lastClaim = DailyRewardPanel::hoursBefore(december(8), 25)},
     december(8),
     true,
     true,
     "Day 2",
     -1},
    {"ACountAtTheIntMaximum",
     {.rewardsClaimed = kIntMax, .lastClaim = DailyRewardPanel::hoursBefore(december(8), 25)},
     december(8),
     true,
     true,
     "Day 2",
     -1},
    {"ANegativeCount",
     {.rewardsClaimed = -5, .lastClaim = DailyRewardPanel::hoursBefore(december(8), 25)},
     december(8),
     true,
     true,
     "Day 2",
     0},
};
// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WhenThePanelOpens, ::testing::ValuesIn(kOpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& param) { return std::string(param.param.what); });

// A server once said a date decades ahead and a claim was saved with it. The true date finds
// the claim ahead of it, a clock gone wrong: the next reward of the week is offered, by the
// true weekday, and the claim stores the true date.
TEST_F(DailyRewardPanel, AClaimDatedDecadesAheadByAWrongClockEndsNoRewards) {
    // 40 times 365 days is 14,600 days, which puts the saved claim in the 2060s.
    const std::int64_t decadesAhead = december(9) + std::int64_t{40} * 365 * 86'400;
    boot({.rewardsClaimed = 2, .lastClaim = engine::localTimeFromUnix(decadesAhead), .wallet = 5});
    ASSERT_EQ(state(), states::dailyReward_Scr);
    EXPECT_EQ(label("UI_spaceOverlay/MenuPanels/DailyReward/Heading/Day"), "Day 3");  // the true Wednesday
    EXPECT_TRUE(offered(2));
    stepSeconds(0.5f);  // the player reads the panel
    EXPECT_TRUE(clickReward(2));
    EXPECT_EQ(label(kPopupDetails), "+30 coins");
    stepSeconds(0.5f);
    EXPECT_TRUE(click(kClaim));
    stepSeconds(1.0f);
    // The 5 coins from the save plus 30 for the third reward.
    EXPECT_EQ(data().wallet, 35);
    const GameData file = savedFile();
    EXPECT_EQ(file.getRewardsClaimed(), 3);
    // Equal to the tick although time was stepped before the claim: the date stored is the one the
    // server gave.
    EXPECT_EQ(file.getLastDailyRewardDate(), engine::localTimeFromUnix(december(9)));
    EXPECT_TRUE(click("UI_spaceCamera/Settings")) << "home takes the next tap";
    EXPECT_EQ(state(), states::settings_Scr);
}

// Whichever way the panel is left, home then takes the player's next tap or key: the panel
// locked every group but its own when it opened.
enum class WayOut { CloseButton, Escape, Claim };
enum class NextStep { TapOnThePlayField, SpaceKey };

struct LeaveCase {
    const char* what;
    WayOut way;
    NextStep next;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.what; }

class LeavingThePanel : public DailyRewardPanel, public ::testing::WithParamInterface<LeaveCase> {
protected:
    engine::Input keys;
    // The input is registered after the base SetUp but before boot(), which the test calls itself,
    // so it is there when the scene loads.
    void SetUp() override {
        DailyRewardPanel::SetUp();
        engine.setService<engine::Input>(&keys);
        engine.addTickInput(&keys);
    }
    void TearDown() override {
        DailyRewardPanel::TearDown();
        engine.removeTickInput(&keys);
        engine.setService<engine::Input>(nullptr);
    }
};

TEST_P(LeavingThePanel, LeadsHomeAndHomeTakesTheNextTapOrKey) {
    const LeaveCase& c = GetParam();
    // All seven claimed: only the way out is left, at every start until the week's Monday.
    const std::int32_t claimed = c.way == WayOut::Claim ? 1 : 7;
    // The last claim falls on Monday the 7th and the server says Wednesday the 9th, so the week's
    // count still stands and more than a day has passed. The panel therefore opens in both
    // variants.
    boot({.rewardsClaimed = claimed, .lastClaim = hoursBefore(december(8), 25)});
    ASSERT_EQ(state(), states::dailyReward_Scr);
    EXPECT_TRUE(shown(content::names::kPanelsBackdrop)) << "the backdrop stands behind the panel";
    stepSeconds(0.5f);  // the player reads the panel
    switch (c.way) {
    case WayOut::CloseButton:
        EXPECT_TRUE(click(kClose));
        break;
    case WayOut::Escape:
        pressKey(keys, engine::Key::Escape);
        break;
    case WayOut::Claim:
        EXPECT_TRUE(clickReward(1));
        stepSeconds(0.5f);
        EXPECT_TRUE(click(kClaim));
        break;
    }
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(shown(content::names::kPanelsBackdrop));
    // The second reward is worth 20 coins, and the wallet started at 0.
    EXPECT_EQ(data().wallet, c.way == WayOut::Claim ? 20 : 0) << "leaving pays nothing";
    // Closing must leave the count of 7 as it was, while claiming raises 1 to 2 on disk.
    EXPECT_EQ(savedFile().getRewardsClaimed(), c.way == WayOut::Claim ? 2 : 7);

    // Without this pause the next tap could fall into the time when the new screen does not take
    // input yet.
    stepSeconds(1.0f);  // home comes up (and the pop-up leaves)
    switch (c.next) {
    case NextStep::TapOnThePlayField:
        EXPECT_TRUE(click("UI_spaceCamera/TapArea"));
        break;
    case NextStep::SpaceKey:
        pressKey(keys, engine::Key::Space);
        break;
    }
    EXPECT_EQ(state(), states::gameplay_Scr) << "the drop started the round";
}

const LeaveCase kLeaveCases[] = {
    {"CloseButtonThenATap", WayOut::CloseButton, NextStep::TapOnThePlayField},
    {"CloseButtonThenSpace", WayOut::CloseButton, NextStep::SpaceKey},
    {"EscapeThenATap", WayOut::Escape, NextStep::TapOnThePlayField},
    {"EscapeThenSpace", WayOut::Escape, NextStep::SpaceKey},
    {"ClaimThenATap", WayOut::Claim, NextStep::TapOnThePlayField},
    {"ClaimThenSpace", WayOut::Claim, NextStep::SpaceKey},
};
INSTANTIATE_TEST_SUITE_P(Ways, LeavingThePanel, ::testing::ValuesIn(kLeaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase>& param) { return std::string(param.param.what); });

TEST_F(DailyRewardPanel, AClaimIntoAFullWalletSaturates) {
    // The claim of 20 coins meets a wallet with room for 5, so a plain addition would overflow.
    // The daily counter starts at its maximum as well, and opening the panel sets it back to 0.
    boot({.rewardsClaimed = 1, .lastClaim = hoursBefore(december(9), 30), .wallet = kIntMax - 5, .extraTipCounter = kIntMax});
    ASSERT_EQ(state(), states::dailyReward_Scr);
    EXPECT_EQ(data().extraTipRewardDailyCounter, 0) << "the panel starts the day's extra-coin allowance again";
    clickReward(1);
    stepSeconds(0.5f);
    click(kClaim);
    EXPECT_EQ(data().wallet, kIntMax);
    EXPECT_EQ(savedFile().getPlayerWallet(), kIntMax);
}

TEST_F(DailyRewardPanel, DatesOfAnyKindCompareInUniversalTime) {
    // Set before boot() so that the server's date is converted to local time in this zone, nine
    // hours ahead of universal time.
    const testing_support::TimeZone tokyo(testing_support::kTokyo);
    // A .NET tool wrote the last claim as universal time, 23 hours before the server's now.
    const engine::DotNetDateTime utcClaim{engine::kUnixEpochTicks + (december(9) - 23 * 3'600) * engine::kTicksPerSecond,
                                          engine::DateTimeKind::Utc};
    // Comparing the raw ticks of a local and a universal date would give 23 + 9 = 32 hours and
    // open the panel; converting both first gives 23 and keeps it shut.
    boot({.rewardsClaimed = 1, .lastClaim = utcClaim});
    EXPECT_EQ(state(), states::home_Scr) << "23 hours, not 23 plus the zone's 9";
}

TEST_F(DailyRewardPanel, TheFirstScreenWaitsForTheFirstAnswerAtMostTwoSeconds) {
    answering = false;
    boot({}, false);
    // The wait is measured on the manual clock, which has not moved, so the number of frames does
    // not end it.
    EXPECT_EQ(state(), states::loading_Scr) << "600 frames, no real time: still waiting";
    answering = true;
    // A few frames are enough to take in the probe's answer, ask for the date and open the panel.
    stepFrames(3);
    EXPECT_EQ(state(), states::dailyReward_Scr) << "the answer came: online, and the date is known";
}

TEST_F(DailyRewardPanel, WithoutAnAnswerTheFirstScreenComesAfterTwoSeconds) {
    answering = false;
    boot({}, false);
    // 1.9 s stays short of the limit, and the further 0.2 s brings the total to 2.1 s and past it.
    clock.advance(1.9);
    stepFrames(2);
    EXPECT_EQ(state(), states::loading_Scr);
    clock.advance(0.2);
    stepFrames(2);
    EXPECT_EQ(state(), states::home_Scr) << "still offline when the wait ends";
}

// The week is a calendar: three days a row upright, four sideways on a wider card, and the
// seventh day stretched over the rest of the last row, so no row ends in an empty slot.
class DailyRewardShapes : public DailyRewardPanel {
protected:
    engine::Screen screen{engine, {1080, 1920}};
    engine::Vec2 centre(int index) {
        // Sizes and positions may be out of date after a change, so the layout is brought up to
        // date before the rectangle's centre is taken into world space.
        ui.updateLayout();
        const engine::SceneNode& node = reward(index).node();
        return engine::Vec2(node.localToWorld() * glm::vec4(node.getComponent<engine::LayoutRect>()->rect().centre(), 0.0f, 1.0f));
    }
};

TEST_F(DailyRewardShapes, TheWeekStandsAsACalendarWithTheSeventhDayFillingTheLastRow) {
    boot({}, false);
    ASSERT_EQ(state(), states::dailyReward_Scr);
    // Copied as a number before the screen turns, to compare with the wider panel at the end.
    const float portraitWidth = component<engine::LayoutRect>(kPanel).width();
    // Looks the width up at each call, so the same helper serves both orientations.
    const auto width = [this](int index) { return reward(index).node().getComponent<engine::LayoutRect>()->width(); };
    EXPECT_FLOAT_EQ(centre(2).y, centre(0).y) << "days 1 to 3 in a row";
    EXPECT_FLOAT_EQ(centre(3).x, centre(0).x) << "day 4 under day 1";
    EXPECT_FLOAT_EQ(centre(6).x, centre(4).x) << "day 7 under day 5, the middle of the row";
    // Three slots and the gaps between them come to at least three times one slot; 2.9 leaves a
    // little room for rounding.
    EXPECT_GT(width(6), 2.9f * width(0)) << "day 7 as wide as the row";
    // Turning the screen sideways changes the grid from three columns to four, so the last row
    // holds days 5 to 7 and the seventh covers two slots.
    screen.setSize({2340, 1080});
    stepFrames(2);
    EXPECT_FLOAT_EQ(centre(3).y, centre(0).y) << "days 1 to 4 in a row";
    EXPECT_FLOAT_EQ(centre(4).x, centre(0).x) << "day 5 under day 1";
    EXPECT_GT(width(6), 1.9f * width(0)) << "day 7 over the last two slots";
    EXPECT_GT(component<engine::LayoutRect>(kPanel).width(), 1.2f * portraitWidth);
}

}  // namespace
