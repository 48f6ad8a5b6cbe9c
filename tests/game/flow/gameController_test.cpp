/*
 * Builds a gameController in a test engine and checks how it moves between screens, what it logs
 * and saves, and how it drives the UI. A test sets the inputs the controller reads (saved data,
 * connection, server time, the previous state), then either calls the controller or raises
 * gameCompletelyLoaded, and compares the outcome. Creating the controller already makes one state
 * change, to loading, so the expectations start from that change. The events and the clock are
 * static and outlast a test, so listeners are removed and the clock is cleared at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/flow/populatorManager.h"
#include "game/progress/TimeManager.h"
#include "game/progress/gameDataController.h"
#include "game/progress/gameDataFile.h"
#include "game/services/deviceInternetController.h"
#include "tests/support/engine_fixture.h"

namespace {
// 3,600 seconds of 10,000,000 ticks each, so one tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerHour = 36'000'000'000;
constexpr const char* kToLoading = "<b><color=green>State change from </color>home_Scr<color=green> to </color>loading_Scr</b>";
}  // namespace

// The save data and the connection exist before any controller does, because members are built
// first and a test calls create() later.
class GameControllerTest : public testing_support::EngineFixture {
protected:
    gameDataController& data = engine.activeScene()->createNode("data").addComponent<gameDataController>();
    deviceInternetController& internet = engine.activeScene()->createNode("internet").addComponent<deviceInternetController>();
    int raised = 0;
    // Listening starts before create(), so the change made during creation is counted too. That is
    // why the tests expect raised to be 1, not 0, right after it.
    engine::ListenerId counter = gameController::screenChange.add([this] { ++raised; });

    void SetUp() override { deviceInternetController::instance = &internet; }
    void TearDown() override {
        // The listener holds this fixture's address while the event is static; left in place, a
        // raise in a later test would write to a destroyed counter.
        gameController::screenChange.remove(counter);
        EngineFixture::TearDown();
    }
    // The version is set inside the recipe, so the new component already carries it when create()
    // returns and before the frame in which the version test looks for a save.
    gameController& create(std::int32_t version = 1) {
        engine::Template recipe{"controller", [version](engine::SceneNode& n) { n.addComponent<gameController>().gameVersion = version; }};
        return *engine.instantiate(recipe).getComponent<gameController>();
    }
};

TEST_F(GameControllerTest, CreationLogsOneChangeToLoadingAndRaisesOnce) {
    gameController& c = create();
    EXPECT_EQ(c.currentState, states::loading_Scr);
    EXPECT_EQ(c.oldState, states::home_Scr);
    EXPECT_EQ(raised, 1);
    // Comparing the whole log, not just its last line, also fails on a second or an unrelated
    // message.
    EXPECT_EQ(std::vector<std::string>(log().lines().begin(), log().lines().end()), (std::vector<std::string>{kToLoading}));
}

TEST_F(GameControllerTest, SameStateOnlyLogs) {
    gameController& c = create();
    c.gameState(states::loading_Scr);
    EXPECT_EQ(c.oldState, states::home_Scr);
    // Still the one raise from creation: asking for the current state reaches neither the
    // listeners nor oldState, which would otherwise have become loading_Scr.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log().lines().back(), "<b><color=green>State change to the same State</color></b>");
}

TEST_F(GameControllerTest, StoreNameTestMatchesExactlyTheThreeStores) {
    // The loop writes currentState directly instead of calling gameState, so only the name test is
    // exercised and no listener runs. The match depends on the capital S: storeSelector_Scr
    // contains only "store" and must not count as a store.
    gameController& c = create();
    for (int n = 0; n <= 16; ++n) {
        if (n == 13) continue;
        auto s = static_cast<states>(n);
        c.currentState = s;
        bool store = s == states::foodStore_Scr || s == states::toppingStore_Scr || s == states::wallStore_Scr;
        EXPECT_EQ(genericTools::stateCheckByString("Store"), store) << stateName(s);
    }
    c.oldState = states::wallStore_Scr;
    EXPECT_TRUE(genericTools::oldStateCheckByString("Store"));
    EXPECT_TRUE(genericTools::oldStateCheck(states::wallStore_Scr));
    EXPECT_FALSE(genericTools::stateCheckByString("store")) << "case-sensitive";
}

// The reward needs a connection and a difference of at least one whole day in either direction,
// with part days dropped toward zero. So 23 and -23 hours count as 0 days and lead home, while 24
// and -24 give 1 and -1 and open the reward. Rounding down instead would turn -23 hours into -1
// day and fail the fourth case.
TEST_F(GameControllerTest, FirstScreenFollowsConnectionAndWholeDaysSinceTheLastReward) {
    struct Case {
        bool online;
        std::int64_t hoursSinceReward;
        states expected;
    };
    const Case cases[] = {
        {false, 48, states::home_Scr},
        {true, 23, states::home_Scr},
        {true, 24, states::dailyReward_Scr},
        {true, 1000, states::dailyReward_Scr},
        // A claim ahead of the server's now: a little is two clocks apart, a whole day a clock gone wrong.
        {true, -23, states::home_Scr},
        {true, -24, states::dailyReward_Scr},
        {true, -40 * 365 * 24, states::dailyReward_Scr},
    };
    gameController& c = create();
    for (const Case& k : cases) {
        // The previous case left the controller on home or on the reward, so each case is put back
        // on loading, the screen from which the first one is chosen.
        c.currentState = states::loading_Scr;
        internet.lastState = k.online;
        // Day 1000 leaves room to subtract: the oldest claim lies 1,000 hours back, far less than
        // the 24,000 hours on the clock, so its ticks stay positive.
        TimeManager::currentTime = {1000 * 24 * kTicksPerHour, engine::DateTimeKind::Utc};
        data.lastDailyRewardDate = {TimeManager::currentTime.ticks - k.hoursSinceReward * kTicksPerHour, engine::DateTimeKind::Utc};
        populatorManager::gameCompletelyLoaded.raise();
        EXPECT_EQ(c.currentState, k.expected) << k.online << " " << k.hoursSinceReward;
    }
    // The clock is static; without this the next test would start at day 1000.
    TimeManager::currentTime = {};
}

TEST_F(GameControllerTest, VersionCheckOnlyRaisesTheSavedVersion) {
    // Every save replaces the file, so a new inode means a save happened.
    auto inode = [this] {
        // A missing file gives 0, so the first save below is needed for a real number to compare
        // with.
        struct stat st {};
        return ::stat(data.filePath().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    data.lastPlayedGameVersion = 3;
    data.save(true, false, false, false);
    ino_t before = inode();
    create(3);
    stepFrames(1);
    EXPECT_EQ(inode(), before) << "an equal version saves nothing";

    // Only the value in memory drops to 2; the file still holds 3. As the equal version saved
    // nothing, the inode taken earlier still serves as the reference here.
    data.lastPlayedGameVersion = 2;
    gameController& newer = create(4);
    stepFrames(1);
    EXPECT_EQ(data.lastPlayedGameVersion, 4);
    EXPECT_NE(inode(), before);
    // Reading the file back shows that 4 reached the disk and not only the data object.
    EXPECT_EQ(loadGameDataFile(data.filePath()).value().getLastPlayedGameVersion(), 4);
    (void)newer;
}

TEST_F(GameControllerTest, NestedChangeNotifiesEveryoneBeforeTheOuterRaiseGoesOn) {
    gameController& c = create();
    std::vector<std::string> seen;
    auto a = gameController::screenChange.add([&] {
        seen.push_back("a:" + std::string(stateName(c.currentState)));
        // The condition ends the recursion: the nested raise finds gameplay_Scr, so this listener
        // changes the state once only.
        if (c.currentState == states::home_Scr) c.gameState(states::gameplay_Scr);
    });
    auto b = gameController::screenChange.add([&] { seen.push_back("b:" + std::string(stateName(c.currentState))); });
    c.gameState(states::home_Scr);
    // The first listener sees home and switches to gameplay, which notifies both listeners before
    // returning. The outer raise then reaches the second listener, which reads the current state
    // and reports gameplay again; it never sees home. A listener must therefore not assume one
    // call per distinct state.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:home_Scr", "a:gameplay_Scr", "b:gameplay_Scr", "b:gameplay_Scr"}));
    // Both listeners refer to locals of this test, so they have to go before it returns.
    gameController::screenChange.remove(a);
    gameController::screenChange.remove(b);
}

TEST_F(GameControllerTest, LoadingHidesTheUiRootsUntilTheSessionStarts) {
    engine::SceneNode& camera = engine.activeScene()->createNode("UI_spaceCamera");
    engine::SceneNode& overlay = engine.activeScene()->createNode("UI_spaceOverlay");
    // create() sets nothing but the version, so this test has its own recipe that hands over both
    // roots before the controller's first frame.
    engine::Template recipe{"controller", [&](engine::SceneNode& n) {
                                auto& c = n.addComponent<gameController>();
                                c.m_UI_spaceCamera = &camera;
                                c.m_UI_spaceOverlay = &overlay;
                            }};
    engine.instantiate(recipe);
    stepFrames(1);
    EXPECT_FALSE(camera.activeSelf());
    EXPECT_FALSE(overlay.activeSelf());
    populatorManager::gameCompletelyLoaded.raise();
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_TRUE(overlay.activeSelf());
}

TEST_F(GameControllerTest, UiInteractibleSetsBothFlagsOfEachOfTheSixGroups) {
    engine::SceneNode& ui = engine.activeScene()->createNode("ui");
    gameController& c = create();
    using Slot = engine::Handle<engine::UiGroup> gameController::*;
    // Which argument (0 gameplay and store, 1 menu panels, 2 pop-up, 3 top bar) drives each group.
    const std::pair<Slot, int> groups[] = {{&gameController::m_UI_gameplay_spaceCamera, 0},
                                           {&gameController::m_UI_spaceOverlay_CG, 0},
                                           {&gameController::m_UI_store_CG, 0},
                                           {&gameController::m_UI_menuPanels_CG, 1},
                                           {&gameController::m_UI_popupNotification_CG, 2},
                                           {&gameController::m_UI_topBar_CG, 3}};
    for (const auto& [slot, argument] : groups) c.*slot = &ui.createChild("group").addComponent<engine::UiGroup>();
    for (int on = 0; on < 4; ++on) {
        // Exactly one argument is true on each pass, so a group wired to the wrong argument shows
        // up. With on at 0 the first three groups are enabled and the last three disabled.
        c.uiInteractible(on == 0, on == 1, on == 2, on == 3);
        for (const auto& [slot, argument] : groups) {
            EXPECT_EQ((c.*slot)->interactable(), argument == on) << "argument " << on << ", group of argument " << argument;
            EXPECT_EQ((c.*slot)->blocksInput(), argument == on) << "argument " << on << ", group of argument " << argument;
        }
    }
    c.m_UI_store_CG.reset();
    c.m_UI_topBar_CG.reset();
    c.uiInteractible(true, true, true, true);  // missing groups are skipped
    // The last pass left the menu panels disabled, so finding them enabled proves that the call
    // carried on despite the two empty handles.
    EXPECT_TRUE(c.m_UI_menuPanels_CG->interactable());
}

TEST_F(GameControllerTest, TheTipJarFollowsTheWalletAndTheStoresCounterOnlyAfterAStore) {
    gameController& c = create();
    engine::SceneNode& ui = engine.activeScene()->createNode("ui");
    auto& jar = ui.createChild("jar").addComponent<engine::TextLabel>();
    auto& fitter = jar.node().addComponent<engine::SizeFitter>();
    auto& storeJar = ui.createChild("storeJar").addComponent<engine::TextLabel>();
    c._tipJar = &jar;
    c._tipJarCSF = &fitter;
    c._tipJarStore = &storeJar;
    // The dash marks a counter that has not been written to. The label keeps its text between
    // cases, so the two that expect the dash must come before the stores.
    storeJar.setText("-");
    struct Case {
        states before;
        std::int32_t wallet;
        const char* storeShows;
    };
    for (const Case& k : {Case{states::home_Scr, 7, "-"}, Case{states::storeSelector_Scr, 8, "-"},
                          Case{states::wallStore_Scr, 1250, "1250"}, Case{states::foodStore_Scr, 3, "3"}}) {
        c.oldState = k.before;
        data.wallet = k.wallet;
        // The count is taken afresh for each case, so exactly one fit per update is required, not
        // merely one in total.
        const int fits = fitter.fitCount();
        c.updateTipJarText();
        EXPECT_EQ(jar.text(), std::to_string(k.wallet)) << stateName(k.before);
        EXPECT_EQ(storeJar.text(), k.storeShows) << stateName(k.before);
        EXPECT_EQ(fitter.fitCount(), fits + 1) << "re-fitted to the new text";
    }
}
