/*
 * Runs the leaderboard controller and the share component in a real engine scene, with fakes in
 * place of the score platform and the web browser. A fake is registered with the engine before the
 * component is created, and sign-in or start-up is over by the end of the one frame stepped after
 * that. Results are then read from what the fake recorded and from the engine log. The engine is
 * given plain pointers to objects the tests own, so each one is unregistered before its owner goes
 * away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/core/node.h"
#include "game/gameplay/Gameplay.h"
#include "game/responsive/ResponsiveMain.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/shareSocialNetworks.h"
#include "game/services/webBrowser.h"
#include "tests/support/engine_fixture.h"

namespace {
// Answers every request inside the call itself, so a test can check the outcome without waiting. A
// report is kept as score, "@" and board id: 31 on highscores becomes "31@highscores".
struct SignedIn : GameServicePlatform {
    // False makes the load fail while sign-in still succeeds; the page handed over is empty either
    // way.
    bool loads = true;
    std::vector<std::string> reports;
    void authenticateLocalPlayer(std::function<void(bool)> done) override { done(true); }
    void loadScores(const std::string&, int, std::function<void(bool, const ScorePage&)> done) override { done(loads, {}); }
    void reportScore(const ScoreReport& report, const std::string& id, std::function<void(bool)> done) override {
        reports.push_back(std::to_string(report.score) + "@" + id);
        done(true);
    }
};

struct RecordingBrowser : WebBrowser {
    std::vector<std::string> opened;
    void open(const std::string& address) override { opened.push_back(address); }
};
}  // namespace

class Leaderboard : public testing_support::EngineFixture {
protected:
    // The service has to be registered before this runs, because the sign-in result is already
    // checked right after it returns.
    appStoreGameCenter_controller& start() {
        auto& c = engine.activeScene()->createNode("board").addComponent<appStoreGameCenter_controller>();
        stepFrames(1);
        return c;
    }
};

TEST_F(Leaderboard, OfflineSignInFailsOnceAndNothingIsReported) {
    OfflineGameService offline;
    engine.setService<GameServicePlatform>(&offline);
    start();
    EXPECT_FALSE(appStoreGameCenter_controller::_connectedToConsoleProfile());
    EXPECT_TRUE(logged("<color=red>Failed to authenticate</color>"));
    // Only the start of the message is given, so a report of any score on any board would fail
    // this.
    EXPECT_FALSE(logged("<color=blue>Reporting score "));
    // The engine shuts down while the service is still registered, and the pointer is cleared
    // before the local object goes out of scope.
    engine.shutdown();
    engine.setService<GameServicePlatform>(nullptr);
}

TEST_F(Leaderboard, SignedInLoadsScoresAndReportsToThePlatformsBoard) {
    SignedIn service;
    service.loads = false;
    engine.setService<GameServicePlatform>(&service);
    appStoreGameCenter_controller& board = start();
    EXPECT_TRUE(appStoreGameCenter_controller::_connectedToConsoleProfile());
    // The failed load has to be logged after the successful sign-in, which shows that loading
    // follows authentication.
    EXPECT_GT(logIndex("<color=red>Failed to loading Scores</color>"),
              logIndex("<color=blue>Authenticated, checking achievements</color>"));

    board.ReportScore(31);
    // The board is chosen at each report, not once at sign-in: 31 goes to highscores, and 7, sent
    // with the flag on, goes to the Android id. The flag is static, so it is put back for later
    // tests.
    ResponsiveMain::_deviceIs_android = true;
    board.ReportScore(7);
    ResponsiveMain::_deviceIs_android = false;
    EXPECT_EQ(service.reports,
              (std::vector<std::string>{"31@highscores", std::string("7@") + appStoreGameCenter_controller::kAndroidLeaderboardId}));
    EXPECT_TRUE(logged("<color=blue>Reporting score 31 on leaderboard highscores</color>"));
    EXPECT_TRUE(logged("<color=blue>Reported score successfully</color>"));
    engine.shutdown();
    engine.setService<GameServicePlatform>(nullptr);
}

class Share : public testing_support::EngineFixture {
protected:
    RecordingBrowser browser;
    engine::AssetLibrary assets{STACKORAMA_CONTENT_DIR};
    void SetUp() override {
        engine.setService<WebBrowser>(&browser);
        engine.setService<engine::AssetLibrary>(&assets);
    }
    // The browser and the library are members of this fixture and are destroyed before the engine
    // in the base class, so their pointers are cleared here. The score fields are static and would
    // carry over into the next test.
    void TearDown() override {
        engine.setService<WebBrowser>(nullptr);
        engine.setService<engine::AssetLibrary>(nullptr);
        Gameplay::m_gamePoints = 0;
        Gameplay::m_highScoreBool = false;
        EngineFixture::TearDown();
    }
};

TEST_F(Share, ComposesTheSentenceForTheScoreAndEscapesTheQuery) {
    auto& share = engine.activeScene()->createNode("share").addComponent<shareSocialNetworks>();
    stepFrames(1);
    // The store page is the configured one, from the content's links file.
    const std::string link = "https://play.google.com/store/apps/details?id=com.stackorama.game";
    EXPECT_EQ(share.AddressPlayStore, link);
    struct Case {
        bool highScore;
        std::string tweet;
    };
    const Case cases[] = {
        {false, "12 pancakes over the plate, can you beat this Stackorama score? " + link},
        {true, "Behold the New Pancake King with 12 pancakes over the plate, can you beat this score? " + link},
    };
    // The score stays at 12 for both cases, so the high-score flag alone decides which sentence is
    // composed.
    Gameplay::m_gamePoints = 12;
    for (const Case& k : cases) {
        Gameplay::m_highScoreBool = k.highScore;
        share.twitterShareScore();
        EXPECT_EQ(share.lastTweet(), k.tweet);
    }
    ASSERT_EQ(browser.opened.size(), 2u);
    const std::string& address = browser.opened[0];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check. Spaces turn into "+" and the comma into "%2C".
    EXPECT_EQ(address.rfind("https://twitter.com/intent/tweet?text=12+pancakes+over+the+plate%2C+can", 0), 0u) << address;
    EXPECT_NE(address.find("%3A%2F%2Fplay.google.com%2Fstore"), std::string::npos) << "the link is escaped inside the text";
    EXPECT_EQ(address.substr(address.find("&amp;url=")), "&amp;url=%09&amp;related=%09&amp;lang=en");
}
