// The leaderboard screen over the stats panel, in the real game scene: opened with the stats
// panel's button, its rows from the database, the latest round, the empty state, plain-text
// names, the re-rolled name, and closing with its control or Escape; its Online tab, not set up,
// offline, loading and showing a scripted online board with the player's own place.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_library.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/deviceInternetController.h"
#include "game/services/leaderboard/localPlayerProfile.h"
#include "game/services/onlineAddresses.h"
#include "game/services/onlineScores/onlineAccount.h"
#include "game/ui/panels/leaderboardPanel.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/scripted_http.h"

namespace {

// Scene paths, matched by node name: renaming or moving a node in the scene breaks the tests here,
// not the build.
constexpr const char* kStats = "UI_spaceCamera/Stats";
constexpr const char* kOpen = "UI_spaceOverlay/MenuPanels/StatsFrame/Stats/Leaderboard";
constexpr const char* kBoard = "UI_spaceOverlay/MenuPanels/Leaderboard";
constexpr const char* kCard = "UI_spaceOverlay/MenuPanels/Leaderboard/Card";
// Must stay the same text as the name SetUp writes into the profile file.
constexpr const char* kOddName = "<color=red>Sly</color> Biscuit";
constexpr const char* kOnlineTab = "UI_spaceOverlay/MenuPanels/Leaderboard/Card/Header/Online";
constexpr const char* kLocalTab = "UI_spaceOverlay/MenuPanels/Leaderboard/Card/Header/ThisComputer";
constexpr const char* kMessage = "UI_spaceOverlay/MenuPanels/Leaderboard/Card/OnlineMessage";
// Compared with the label word for word, so a change to the wording in the panel has to be made
// here too.
constexpr const char* kNotSetUp = "Online scores are not available in this version of the game.";
constexpr const char* kOffline = "You are offline. The online leaderboard shows once you are back online.";

// Brings up the real game scene and waits for the home screen, so each test starts where a player
// would and reaches the board by clicking.
class LeaderboardScreen : public ScreensTest {
protected:
    engine::AssetLibrary assets{STACKORAMA_CONTENT_DIR};
    engine::Input keys;

    // The services and the profile file are in place before the scene loads, so its components
    // find them from their first frame on.
    void SetUp() override {
        engine.setService<engine::AssetLibrary>(&assets);
        engine.setService<engine::Input>(&keys);
        engine.addTickInput(&keys);
        // A name from elsewhere, with markup in it.
        std::ofstream(dataFolder.path() / localPlayerProfile::kFileName) << R"({"id": "0123456789abcdef0123456789abcdef", "name": ")"
                                                                         << R"(<color=red>Sly</color> Biscuit)"
                                                                         << "\"}";
        content::registerScenes(engine);
        engine.loadScene(content::kGameSceneName);
        // Waits up to 600 frames and stops at the first one on the home screen. If it never comes,
        // the assertion below fails and the test body is not run.
        for (int i = 0; i < 600 && state() != states::home_Scr; ++i) stepFrames(1);
        ASSERT_EQ(state(), states::home_Scr);
        stepSeconds(3.0f);
    }
    void TearDown() override {
        // The scene goes first, while the assets and the input are still registered. Both are
        // members of this fixture, so their pointers have to be taken out of the engine before it
        // is destroyed.
        ScreensTest::TearDown();
        engine.removeTickInput(&keys);
        engine.setService<engine::Input>(nullptr);
        engine.setService<engine::AssetLibrary>(nullptr);
    }
    // Home screen, stats panel, then the panel's leaderboard button. A failed ASSERT returns from
    // this helper alone, so the calling test carries on and fails at its next checks.
    void open() {
        ASSERT_TRUE(click(kStats));
        stepSeconds(1.0f);
        ASSERT_EQ(state(), states::stats_Scr);
        ASSERT_TRUE(click(kOpen));
        ASSERT_TRUE(shown(kBoard));
    }
    void pressEscape() { pressKey(keys, engine::Key::Escape); }
    // row(3, "Score") gives the path of the card's "Row3/Score". An empty part leaves a closing
    // slash and stands for the row itself.
    std::string row(int n, const char* part) const { return std::string(kCard) + "/Row" + std::to_string(n) + "/" + part; }
};

}  // namespace

TEST_F(LeaderboardScreen, WithoutScoresItInvitesAFirstRound) {
    open();
    EXPECT_TRUE(shown(std::string(kCard) + "/Empty"));
    EXPECT_FALSE(shown(row(1, "")));
    EXPECT_FALSE(shown(std::string(kCard) + "/Latest"));
    // The invitation's button closes the board and the stats panel in one go, back to the home
    // screen.
    ASSERT_TRUE(click(std::string(kCard) + "/Empty/Play"));
    stepSeconds(1.0f);
    EXPECT_FALSE(shown(kBoard));
    EXPECT_EQ(state(), states::home_Scr);
}

// In landscape the best ten stand two a row on a wide card, so a short board fills its width,
// the latest round under both; turned back, one column again.
class LeaderboardShapes : public LeaderboardScreen {
protected:
    // Starts in portrait, so the first measurements are of the single column.
    engine::Screen screen{engine, {1080, 1920}};
    // The layout is updated first, or the rectangle could still be from before a turn. Its centre
    // is local to the node; the matrix, with a w of 1 so that the offset counts, brings it into a
    // space shared by all rows. There x grows to the right and y upwards.
    engine::Vec2 centre(const std::string& path) {
        ui.updateLayout();
        const engine::SceneNode& node = at(path);
        return engine::Vec2(node.localToWorld() * glm::vec4(node.getComponent<engine::LayoutRect>()->rect().centre(), 0.0f, 1.0f));
    }
    void turn(glm::ivec2 size) {
        screen.setSize(size);
        // Two frames for the panel to notice the new size and arrange itself.
        stepFrames(2);
    }
};

TEST_F(LeaderboardShapes, TheBestTenStandTwoARowInLandscape) {
    appStoreGameCenter_controller& board = *appStoreGameCenter_controller::instance;
    // Twelve rounds, more than the ten rows, so every row is filled.
    for (int score = 1; score <= 12; ++score) board.ReportScore(score);
    open();
    const std::string first = row(1, ""), second = row(2, ""), third = row(3, ""), latest = std::string(kCard) + "/Latest";
    // Kept for two checks: the landscape card must be wider than 1.8 times this, and turning back
    // must restore it.
    const float portraitWidth = component<engine::LayoutRect>(kCard).width();
    // Equal x means one column; after the turn it is equal y that puts the two side by side.
    EXPECT_FLOAT_EQ(centre(second).x, centre(first).x);
    turn({2340, 1080});
    EXPECT_FLOAT_EQ(centre(second).y, centre(first).y) << "the second beside the first";
    EXPECT_GT(centre(second).x, centre(first).x);
    EXPECT_FLOAT_EQ(centre(third).x, centre(first).x) << "the third under the first";
    EXPECT_LT(centre(third).y, centre(first).y);
    EXPECT_GT(component<engine::LayoutRect>(kCard).width(), 1.8f * portraitWidth);
    EXPECT_FLOAT_EQ(centre(latest).x, centre(first).x) << "the latest round under the first column";
    // Rows fill from left to right, so the odd ones stand on the left and row 9 is the lowest
    // there. The latest round has to come under it.
    EXPECT_LT(centre(latest).y, centre(row(9, "")).y);
    EXPECT_FLOAT_EQ(centre(std::string(kCard) + "/You").y, centre(latest).y) << "the player's name beside the latest round";
    EXPECT_FLOAT_EQ(centre(std::string(kCard) + "/You").x, centre(second).x);
    turn({1080, 1920});
    EXPECT_FLOAT_EQ(centre(second).x, centre(first).x);
    EXPECT_FLOAT_EQ(component<engine::LayoutRect>(kCard).width(), portraitWidth);
}

TEST_F(LeaderboardScreen, TheBestTenWithMedalsAndTheLatestRoundBelowThem) {
    appStoreGameCenter_controller& board = *appStoreGameCenter_controller::instance;
    // Out of order on purpose: the board has to sort them. The last one reported, 5, is also the
    // lowest, which makes it the latest round and twelfth of twelve.
    for (int score : {50, 120, 80, 300, 20, 95, 61, 77, 140, 33, 210, 5}) board.ReportScore(score);
    open();
    EXPECT_FALSE(shown(std::string(kCard) + "/Empty"));
    // The ten highest of the twelve; 20 and 5 are left out.
    const int best[] = {300, 210, 140, 120, 95, 80, 77, 61, 50, 33};
    for (int n = 1; n <= leaderboardPanel::kRows; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(shown(row(n, "")));
        EXPECT_EQ(label(row(n, "Score")), std::to_string(best[n - 1]));
        EXPECT_EQ(label(row(n, "Rank")), std::to_string(n));
        // Compares both ways, so a missing medal in the top three and an extra one from row 4 down
        // both fail.
        EXPECT_EQ(shown(row(n, "Medal")), n <= 3) << "a medal for the top three";
        EXPECT_EQ(label(row(n, "Name")), kOddName) << "names are plain text";
        // The label holds the tags as text in either case. This flag decides whether they are
        // drawn as written or taken as markup.
        EXPECT_FALSE(component<engine::TextLabel>(row(n, "Name")).richText);
        EXPECT_NE(label(row(n, "Detail")).find("Golden Pancake"), std::string::npos) << label(row(n, "Detail"));
        // The highlight is the row's background image; fully transparent means none.
        EXPECT_EQ(component<engine::UiImage>(row(n, "")).colour().a, 0.0f) << "not the latest round";
    }
    // The latest round (5 points) is twelfth: shown below the best, highlighted.
    const std::string latest = std::string(kCard) + "/Latest/";
    ASSERT_TRUE(shown(latest));
    EXPECT_EQ(label(latest + "Score"), "5");
    EXPECT_EQ(label(latest + "Rank"), "12");
    EXPECT_GT(component<engine::UiImage>(std::string(kCard) + "/Latest").colour().a, 0.0f);

    // Reported while the board is open, then looked for after it is opened again.
    board.ReportScore(400);  // a new best, and the latest
    pressEscape();
    EXPECT_FALSE(shown(kBoard)) << "Escape closes the board";
    EXPECT_EQ(state(), states::stats_Scr) << "and leaves the stats panel open";
    // The stats panel is still open, so its button is clicked directly; open() would start from
    // the home screen.
    ASSERT_TRUE(click(kOpen));
    EXPECT_EQ(label(row(1, "Score")), "400");
    EXPECT_GT(component<engine::UiImage>(row(1, "")).colour().a, 0.0f) << "the latest round, highlighted in place";
    // The round already stands in first place, so it is not repeated below the ten.
    EXPECT_FALSE(shown(std::string(kCard) + "/Latest"));
}

TEST_F(LeaderboardScreen, ANewNameShowsOnTheBoardAndTheCloseControlCloses) {
    appStoreGameCenter_controller::instance->ReportScore(42);
    open();
    EXPECT_EQ(label(std::string(kCard) + "/You/Name"), kOddName);
    ASSERT_TRUE(click(std::string(kCard) + "/You/NewName"));
    const std::string renamed = label(std::string(kCard) + "/You/Name");
    EXPECT_NE(renamed, kOddName);
    // The score was reported under the old name, yet its row changes at once: a new name applies
    // to earlier rounds as well.
    EXPECT_EQ(label(row(1, "Name")), renamed);
    ASSERT_TRUE(click(std::string(kCard) + "/Header/Close"));
    EXPECT_FALSE(shown(kBoard));
    EXPECT_EQ(state(), states::stats_Scr);
}

// This fixture registers no online addresses, which is what makes the Online tab say it is not set
// up.
TEST_F(LeaderboardScreen, TheTabsSwitchBetweenThisComputerAndAnOnlineBoardNotSetUp) {
    appStoreGameCenter_controller::instance->ReportScore(42);
    open();
    EXPECT_EQ(leaderboardPanel::instance->tab(), leaderboardPanel::Tab::thisComputer) << "the board opens on this computer";
    EXPECT_FALSE(shown(kMessage));
    ASSERT_TRUE(click(kOnlineTab));
    EXPECT_EQ(leaderboardPanel::instance->tab(), leaderboardPanel::Tab::online);
    ASSERT_TRUE(shown(kMessage));
    EXPECT_EQ(label(kMessage), kNotSetUp);
    EXPECT_FALSE(shown(row(1, ""))) << "no local rows under the Online tab";
    // The invitation belongs to the local board and must not show through behind the message.
    EXPECT_FALSE(shown(std::string(kCard) + "/Empty"));

    ASSERT_TRUE(click(kLocalTab));
    EXPECT_FALSE(shown(kMessage));
    ASSERT_TRUE(shown(row(1, "")));
    EXPECT_EQ(label(row(1, "Score")), "42");

    ASSERT_TRUE(click(kOnlineTab));
    // Closes from the Online tab on purpose, so that opening again shows the tab choice is not
    // kept.
    pressEscape();
    EXPECT_FALSE(shown(kBoard)) << "Escape closes the board from the Online tab too";
    EXPECT_EQ(state(), states::stats_Scr);
    ASSERT_TRUE(click(kOpen));
    EXPECT_EQ(leaderboardPanel::instance->tab(), leaderboardPanel::Tab::thisComputer) << "and it opens again on this computer";
}

namespace {

constexpr const char* kScoresUrl = "http://127.0.0.1:9/scores";
// The same id appears in the scripted answers about the player's place and has to match them.
constexpr const char* kPlayer = "3f9a0c6e1b2d4e58";

// The game scene with a scores address and a scripted service; the device starts offline.
class OnlineLeaderboardScreen : public LeaderboardScreen {
protected:
    testing_support::ScriptedHttpClient http{engine};
    onlineAddresses addresses;
    // While false, requests stay open without an answer, which keeps the panel in its loading
    // state for as long as a test needs.
    bool answering = false;
    // The service's answer about the player's own place.
    std::string own = R"({"board":"all-time","player":"3f9a0c6e1b2d4e58","rank":17,"points":120,)"
                      R"("entries":[{"rank":17,"player":"3f9a0c6e1b2d4e58","name":"Dizzy Muffin","points":120}]})";

    void SetUp() override {
        // Addresses, account and answers are all set before the base SetUp loads the scene. The
        // account is saved for this same scores address.
        addresses.scoresUrl = kScoresUrl;
        engine.setService<onlineAddresses>(&addresses);
        onlineAccount::save(dataFolder.path(), {kScoresUrl, kPlayer, "secret"});
        http.respond = [this](const std::string& url) -> std::optional<engine::HttpResponse> {
            if (!answering) return std::nullopt;
            engine::HttpResponse response = testing_support::ScriptedHttpClient::answer(200);
            // The whole address is compared, count included, and one that matches neither board
            // request gets a 404. A change in how the panel builds its requests therefore shows up
            // as missing rows.
            if (url == std::string(kScoresUrl) + "/v1/boards/all-time/top?count=10")
                response.body = R"({"board":"all-time","period":"all","entries":[)"
                                R"({"rank":1,"player":"a1","name":"<size=999>Big</size>","points":900},)"
                                R"({"rank":2,"player":"b2","name":"Pancake Pam","points":640}]})";
            else if (url == std::string(kScoresUrl) + "/v1/boards/all-time/players/" + kPlayer + "?around=0") response.body = own;
            else return testing_support::ScriptedHttpClient::answer(404);
            return response;
        };
        LeaderboardScreen::SetUp();
    }
    void TearDown() override {
        // The scene is torn down while the addresses are still registered; the pointer is cleared
        // afterwards because they are a member of this fixture.
        LeaderboardScreen::TearDown();
        engine.setService<onlineAddresses>(nullptr);
    }
    // Takes the place of a successful probe. The state is set before the event is raised, so
    // listeners that look at it already find the device online.
    void setOnline() {
        deviceInternetController::instance->lastState = true;
        deviceInternetController::InternetStateChange.raise();
        stepFrames(1);
    }
};

}  // namespace

TEST_F(OnlineLeaderboardScreen, OfflineThenLoadingThenTheBestWithPlainNamesAndTheOwnPlace) {
    open();
    ASSERT_TRUE(click(kOnlineTab));
    // Nothing has called setOnline() yet, so the tab shows the offline text instead of sending the
    // player to wait.
    EXPECT_EQ(label(kMessage), kOffline);
    EXPECT_FALSE(shown(row(1, "")));

    setOnline();  // the tab reads the board again by itself
    ASSERT_TRUE(shown(kMessage));
    // The device is online but the service still holds back its answers.
    EXPECT_EQ(label(kMessage), "Loading the online leaderboard\u2026");

    // Lets the open requests finish; no click or reopening is needed for the rows to appear.
    answering = true;
    stepFrames(3);
    EXPECT_FALSE(shown(kMessage));
    ASSERT_TRUE(shown(row(1, "")));
    EXPECT_EQ(label(row(1, "Name")), "<size=999>Big</size>") << "a name from the service stays text";
    EXPECT_FALSE(component<engine::TextLabel>(row(1, "Name")).richText);
    EXPECT_EQ(label(row(1, "Score")), "900");
    EXPECT_TRUE(shown(row(1, "Medal")));
    EXPECT_EQ(label(row(2, "Name")), "Pancake Pam");
    // The entries sent by the service carry no details, so nothing from a local round may be left
    // in the label.
    EXPECT_EQ(label(row(2, "Detail")), "");
    // Two entries came back, so the third row stays hidden.
    EXPECT_FALSE(shown(row(3, "")));
    // The row used for the latest local round doubles as the player's own place online. Rank 17 is
    // outside the ten, so it is shown here.
    const std::string ownPlace = std::string(kCard) + "/Latest/";
    ASSERT_TRUE(shown(ownPlace)) << "the player's own place, below the best";
    EXPECT_EQ(label(ownPlace + "Rank"), "17");
    EXPECT_EQ(label(ownPlace + "Score"), "120");
    EXPECT_GT(component<engine::UiImage>(std::string(kCard) + "/Latest").colour().a, 0.0f);

    ASSERT_TRUE(click(kLocalTab));
    EXPECT_TRUE(shown(std::string(kCard) + "/Empty")) << "this computer has no rounds yet";
    // The shared row must be cleared on the way back: this computer has no latest round, and the
    // online place may not linger in it.
    EXPECT_FALSE(shown(ownPlace));
}

// A better score the service has not verified yet shows in the player's own row as pending; read
// again once it is verified, the row has its rank.
TEST_F(OnlineLeaderboardScreen, AScoreWaitingForItsVerdictShowsAsPendingThenItsRank) {
    // The verified score is 120 at rank 17, with a better 150 still pending.
    own = R"({"board":"all-time","player":"3f9a0c6e1b2d4e58","rank":17,"points":120,"pending":150,)"
          R"("entries":[{"rank":17,"player":"3f9a0c6e1b2d4e58","name":"Dizzy Muffin","points":120}]})";
    answering = true;
    // Online before the board opens, so the first click on the tab already reads from the service.
    setOnline();
    open();
    ASSERT_TRUE(click(kOnlineTab));
    stepFrames(3);
    const std::string latest = std::string(kCard) + "/Latest/";
    ASSERT_TRUE(shown(latest));
    EXPECT_EQ(label(latest + "Score"), "150");
    // An en dash stands in for the rank: 17 belongs to the 120 points, not to the 150 shown beside
    // it.
    EXPECT_EQ(label(latest + "Rank"), "\u2013");
    EXPECT_EQ(label(latest + "Detail"), "Pending: being checked");

    // Verified meanwhile: the tab opened again reads the board again and shows the rank.
    own = R"({"board":"all-time","player":"3f9a0c6e1b2d4e58","rank":12,"points":150,"pending":null,)"
          R"("entries":[{"rank":12,"player":"3f9a0c6e1b2d4e58","name":"Dizzy Muffin","points":150}]})";
    // Leaving the tab and coming back triggers the new read. The answer is taken from the changed
    // text, where a null "pending" means nothing is waiting.
    ASSERT_TRUE(click(kLocalTab));
    ASSERT_TRUE(click(kOnlineTab));
    stepFrames(3);
    ASSERT_TRUE(shown(latest));
    EXPECT_EQ(label(latest + "Rank"), "12");
    EXPECT_EQ(label(latest + "Score"), "150");
    // The pending note has to go once the score has its rank.
    EXPECT_EQ(label(latest + "Detail"), "");
}
