// The leaderboard screen over the stats panel, in the real game scene: opened with the stats
// panel's button, its rows from the database, the latest round, the empty state, plain-text
// names, the re-rolled name, and closing with its control or Escape.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_library.h"
#include "engine/platform/input.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/leaderboard/localPlayerProfile.h"
#include "game/ui/panels/leaderboardPanel.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

constexpr const char* kStats = "UI_spaceCamera/Stats";
constexpr const char* kOpen = "UI_spaceOverlay/MenuPanels/Stats/Leaderboard";
constexpr const char* kBoard = "UI_spaceOverlay/MenuPanels/Leaderboard";
constexpr const char* kCard = "UI_spaceOverlay/MenuPanels/Leaderboard/Card";
constexpr const char* kOddName = "<color=red>Sly</color> Biscuit";

class LeaderboardScreen : public ScreensTest {
protected:
    engine::AssetLibrary assets{STACKORAMA_CONTENT_DIR};
    engine::Input keys;

    void SetUp() override {
        engine.setService<engine::AssetLibrary>(&assets);
        engine.setService<engine::Input>(&keys);
        // A name from elsewhere, with markup in it.
        std::ofstream(dataFolder.path() / localPlayerProfile::kFileName)
            << R"({"id": "0123456789abcdef0123456789abcdef", "name": ")" << R"(<color=red>Sly</color> Biscuit)" << "\"}";
        content::registerScenes(engine);
        engine.loadScene(content::kGameSceneName);
        for (int i = 0; i < 600 && state() != states::home_Scr; ++i) stepFrames(1);
        ASSERT_EQ(state(), states::home_Scr);
        stepSeconds(3.0f);
    }
    void TearDown() override {
        ScreensTest::TearDown();
        engine.setService<engine::Input>(nullptr);
        engine.setService<engine::AssetLibrary>(nullptr);
    }
    void open() {
        ASSERT_TRUE(click(kStats));
        stepSeconds(1.0f);
        ASSERT_EQ(state(), states::stats_Scr);
        ASSERT_TRUE(click(kOpen));
        ASSERT_TRUE(shown(kBoard));
    }
    void pressEscape() {
        keys.beginFrame();
        keys.injectKey(engine::Key::Escape, true);
        stepFrames(1);
        keys.beginFrame();
        keys.injectKey(engine::Key::Escape, false);
        stepFrames(1);
    }
    std::string row(int n, const char* part) const { return std::string(kCard) + "/Row" + std::to_string(n) + "/" + part; }
};

}  // namespace

TEST_F(LeaderboardScreen, WithoutScoresItInvitesAFirstRound) {
    open();
    EXPECT_TRUE(shown(std::string(kCard) + "/Empty"));
    EXPECT_FALSE(shown(row(1, "")));
    EXPECT_FALSE(shown(std::string(kCard) + "/Latest"));
    ASSERT_TRUE(click(std::string(kCard) + "/Empty/Play"));
    stepSeconds(1.0f);
    EXPECT_FALSE(shown(kBoard));
    EXPECT_EQ(state(), states::home_Scr);
}

TEST_F(LeaderboardScreen, TheBestTenWithMedalsAndTheLatestRoundBelowThem) {
    appStoreGameCenter_controller& board = *appStoreGameCenter_controller::instance;
    for (int score : {50, 120, 80, 300, 20, 95, 61, 77, 140, 33, 210, 5}) board.ReportScore(score);
    open();
    EXPECT_FALSE(shown(std::string(kCard) + "/Empty"));
    const int best[] = {300, 210, 140, 120, 95, 80, 77, 61, 50, 33};
    for (int n = 1; n <= leaderboardPanel::kRows; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(shown(row(n, "")));
        EXPECT_EQ(label(row(n, "Score")), std::to_string(best[n - 1]));
        EXPECT_EQ(label(row(n, "Rank")), std::to_string(n));
        EXPECT_EQ(shown(row(n, "Medal")), n <= 3) << "a medal for the top three";
        EXPECT_EQ(label(row(n, "Name")), kOddName) << "names are plain text";
        EXPECT_FALSE(component<engine::TextLabel>(row(n, "Name")).richText);
        EXPECT_NE(label(row(n, "Detail")).find("Golden Pancake"), std::string::npos) << label(row(n, "Detail"));
        EXPECT_EQ(component<engine::UiImage>(row(n, "")).colour().a, 0.0f) << "not the latest round";
    }
    // The latest round (5 points) is twelfth: shown below the best, highlighted.
    const std::string latest = std::string(kCard) + "/Latest/";
    ASSERT_TRUE(shown(latest));
    EXPECT_EQ(label(latest + "Score"), "5");
    EXPECT_EQ(label(latest + "Rank"), "12");
    EXPECT_GT(component<engine::UiImage>(std::string(kCard) + "/Latest").colour().a, 0.0f);

    board.ReportScore(400);  // a new best, and the latest
    pressEscape();
    EXPECT_FALSE(shown(kBoard)) << "Escape closes the board";
    EXPECT_EQ(state(), states::stats_Scr) << "and leaves the stats panel open";
    ASSERT_TRUE(click(kOpen));
    EXPECT_EQ(label(row(1, "Score")), "400");
    EXPECT_GT(component<engine::UiImage>(row(1, "")).colour().a, 0.0f) << "the latest round, highlighted in place";
    EXPECT_FALSE(shown(std::string(kCard) + "/Latest"));
}

TEST_F(LeaderboardScreen, ANewNameShowsOnTheBoardAndTheCloseControlCloses) {
    appStoreGameCenter_controller::instance->ReportScore(42);
    open();
    EXPECT_EQ(label(std::string(kCard) + "/You/Name"), kOddName);
    ASSERT_TRUE(click(std::string(kCard) + "/You/NewName"));
    const std::string renamed = label(std::string(kCard) + "/You/Name");
    EXPECT_NE(renamed, kOddName);
    EXPECT_EQ(label(row(1, "Name")), renamed);
    ASSERT_TRUE(click(std::string(kCard) + "/Header/Close"));
    EXPECT_FALSE(shown(kBoard));
    EXPECT_EQ(state(), states::stats_Scr);
}
