/*
 * Plays rounds up to the game-over state and checks what entering it leaves behind: type counters,
 * analytics lines, the save file, the crown, labels, the shared text and leaderboard rows. A round
 * runs from a drop through landings and a lost item to gameOver_Scr, and going to home_Scr clears
 * it for the next. GameOver puts a game service that cannot sign in behind this path, and
 * SignedInGameOver swaps in one that records the scores it is given. LocalBoardRounds installs no
 * service of its own and reads the SQLite leaderboard file instead. Many values are statics of
 * Gameplay and carry over between rounds, so some tests set them again before playing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "engine/storage/sqlite_database.h"
#include "game/progress/gameDataFile.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/services/shareSocialNetworks.h"
#include "tests/game/gameplay/round_fixture.h"

// A round whose game service cannot sign in, unless a test brings its own.
class GameOver : public RoundFixture {
protected:
    OfflineGameService offline;
    void SetUp() override {
        // Fills the slot only when it is empty, so a service that a derived fixture installed
        // first stays in place. It has to happen before the base SetUp, which loads the scene
        // holding appStoreGameCenter_controller.
        if (!engine.service<GameServicePlatform>()) engine.setService<GameServicePlatform>(&offline);
        RoundFixture::SetUp();
    }
    void TearDown() override {
        RoundFixture::TearDown();
        // Withdraws the offline service only; another service is left for the fixture that
        // installed it to clear.
        if (engine.service<GameServicePlatform>() == &offline) engine.setService<GameServicePlatform>(nullptr);
    }
    // A negative tips keeps what the landings earned, while 0 or more overwrites the total just
    // before the round is lost, so 0 is a real value here. The overwrite does not touch the
    // wallet.
    void playRound(int landings, int tips = -1) {
        drop();
        land(landings);
        if (tips >= 0) Gameplay::m_tipsEarned = tips;
        lose();
        to(states::gameOver_Scr);
    }
};

TEST_F(GameOver, CountsTheFoodSendsTheEventsInOrderAndSavesTheStats) {
    playFood("Blue", Types::Pancake);
    data->pancakesPlayed = 10;
    data->piesPlayed = 2;
    data->foodPlayed = 99;  // out of step in an old save: rebuilt from the type counters
    // 25 landings pay one coin at each fifth, 5 in all, so the wallet event below reads 3 + 5 = 8.
    data->wallet = 3;
    playRound(25);
    EXPECT_EQ(data->pancakesPlayed, 35);
    // The rebuilt total is 35 pancakes + 2 pies = 37; adding the round to the old 99 would give
    // 124.
    EXPECT_EQ(data->foodPlayed, 37);
    EXPECT_EQ(text(g().m_continueTipsEarned), "Earned Tips $5");
    EXPECT_TRUE(logged("<color=red>This hack is just to fix this update should be removed in the next one</color>"));

    auto events = analytics();
    // An assertion rather than an expectation, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(events.size(), 8u);
    // The value is kept as JSON, so its type is compared too: the score is the number 25 in
    // post_score but the string "25" in GameplayStats. The trailing space in "8 " and "5 " is part
    // of the expected text.
    auto e = [](const char* name, const char* parameter, nlohmann::json value) {
        return nlohmann::json{{"name", name}, {"parameter", parameter}, {"value", value}};
    };
    EXPECT_EQ(events[0], e("post_score", "score", 25));
    EXPECT_EQ(events[1], e("itemsPlayed", "Blue_Pancake", 25));
    EXPECT_EQ(events[2], e("itemsPlayedByType", "Pancake", 25));
    EXPECT_EQ(events[3], e("GameplayStats", "itemUsed", "Blue_Pancake"));
    EXPECT_EQ(events[4], e("GameplayStats", "points", "25"));
    // Only the parameter is compared, which leaves the value free to differ between machines.
    EXPECT_EQ(events[5]["parameter"], "deviceModelTypeName");
    EXPECT_EQ(events[6], e("GameplayStats", "wallet", "8 "));
    EXPECT_EQ(events[7], e("GameplayStats", "coinsEarned", "5 "));
    EXPECT_FALSE(logged("<color=blue>Reporting score ")) << "not signed in";

    // Reads the file back from disk, so these checks fail if game over changed the counters in
    // memory without saving them.
    GameData saved = loadGameDataFile(data->filePath()).value();
    EXPECT_EQ(saved.getPancakesPlayed(), 35);
    EXPECT_EQ(saved.getFoodPlayed(), 37);
    EXPECT_EQ(saved.getPlayerHighScore_01(), 25);

    to(states::lookingAd_Scr);  // the double-coins video, and back
    to(states::gameOver_Scr);
    EXPECT_EQ(analytics().size(), 8u) << "no second game over";
    EXPECT_EQ(data->pancakesPlayed, 35);
}

TEST_F(GameOver, EachFoodTypeHasItsCounterAndOthersCountOnlyInTheTotal) {
    struct Case {
        Types type;
        // A pointer to the member that should grow for this type, or null for a type that has no
        // counter of its own.
        std::int32_t gameDataController::*counter;
    };
    const Case cases[] = {{Types::Pancake, &gameDataController::pancakesPlayed}, {Types::Pie, &gameDataController::piesPlayed},
                          {Types::Waffle, &gameDataController::wafflesPlayed},   {Types::Pizza, &gameDataController::pizzasPlayed},
                          {Types::Cookie, &gameDataController::cookiesPlayed},   {Types::Wallpaper, nullptr}};
    // All cases share one saved progress, so the total grows by 2 a round and ends at 12, while
    // each type's counter sees a single round.
    int total = 0;
    for (const Case& k : cases) {
        playFood("F", k.type);
        playRound(2);
        total += 2;
        if (k.counter) {
            EXPECT_EQ(data->*k.counter, 2) << typeName(k.type);
        }
        EXPECT_EQ(data->foodPlayed, total) << typeName(k.type);
        to(states::home_Scr);
    }
    // Five types with 2 landings each make 10; the 2 of Wallpaper are in foodPlayed alone.
    EXPECT_EQ(data->pancakesPlayed + data->piesPlayed + data->wafflesPlayed + data->pizzasPlayed + data->cookiesPlayed, 10);
}

TEST_F(GameOver, OnlyABeatenHighScoreIsCrowned) {
    struct Case {
        int highScore;
        int points;
        bool crowned;
    };
    // A tie at 10 is not a record, and 10 against 9 is the smallest win.
    for (const Case& k : {Case{10, 10, false}, Case{9, 10, true}}) {
        Gameplay::m_highScoreBool = false;
        data->highScore_01 = k.highScore;
        // A marker text: if it is still there after the round, game over did not write the label.
        g().m_highScoreSM->setText("old");
        playRound(k.points);
        engine::SceneNode* crown = engine.findWithTag("crown");
        EXPECT_EQ(crown != nullptr, k.crowned);
        EXPECT_EQ(Gameplay::m_highScoreBool, k.crowned);
        EXPECT_EQ(data->highScore_01, std::max(k.highScore, k.points));
        EXPECT_EQ(text(g().m_highScoreSM), k.crowned ? "10" : "old");
        if (crown) {
            EXPECT_EQ(crown->position(), engine::Vec3(0.0f, Gameplay::_lastItemPositionY + 1.4f, 0.0f));
            EXPECT_FLOAT_EQ(Gameplay::_cameraGoTo, Gameplay::_lastItemPositionY + 1.3f);
            EXPECT_EQ(g().m_cameraVelocity, 0.75f);
        }
        to(states::home_Scr);
        // The crown is looked for after a frame has run, not straight after the state change.
        stepFrames(1);
        EXPECT_EQ(engine.findWithTag("crown"), nullptr) << "home clears the crown";
    }
}

TEST_F(GameOver, OnlyTheRoundThatSetTheRecordIsSharedAsOne) {
    auto& share = engine.activeScene()->createNode("share").addComponent<shareSocialNetworks>();
    data->highScore_01 = 5;
    playRound(8);
    share.twitterShareScore();
    // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
    // the tweet is free to change.
    EXPECT_EQ(share.lastTweet().rfind("Behold the New Pancake King with 8 pancakes", 0), 0u) << share.lastTweet();
    to(states::home_Scr);
    // The first round raised the record to 8, so these 2 points must bring back the ordinary text,
    // even though the flag of the earlier record is a static.
    playRound(2);
    share.twitterShareScore();
    EXPECT_EQ(share.lastTweet().rfind("2 pancakes over the plate, can you beat this Stackorama score?", 0), 0u) << share.lastTweet();
}

TEST_F(GameOver, DoubleCoinsButtonOnlyWhenThereIsSomethingToDouble) {
    playRound(3, 0);
    EXPECT_FALSE(g().m_goDoubleCoinBtn->activeSelf());
    EXPECT_FALSE(g()._goDoubleCoinBtn_ButtonComponent->interactable());
    EXPECT_EQ(g().m_continueTipsEarned->horizontalAlignment, engine::HorizontalAlignment::Center);

    to(states::home_Scr);
    // Three landings pay no tip and the planted 7 does not reach the wallet, so it stays at 20
    // until the event adds 7 to make 27. The label doubles from 7 to 14.
    data->wallet = 20;
    playRound(3, 7);
    EXPECT_TRUE(g().m_goDoubleCoinBtn->activeSelf()) << "a new round shows it again";
    EXPECT_EQ(g().m_continueTipsEarned->horizontalAlignment, engine::HorizontalAlignment::Left);
    Gameplay::_gameOverDoubleCoinAndIAPpurchase.raise(7);
    EXPECT_EQ(data->wallet, 27);
    EXPECT_EQ(text(g().m_continueTipsEarned), "Earned Tips $14");
    EXPECT_FALSE(g().m_goDoubleCoinBtn->activeSelf());
    EXPECT_EQ(loadGameDataFile(data->filePath()).value().getPlayerWallet(), 27);
}

TEST_F(GameOver, GoingHomeResetsTheRoundAndTheCameraGlidesBackToRest) {
    // A record far out of reach keeps the crown and its camera move out of this round.
    data->highScore_01 = 1000;
    playRound(40);
    camera->setLocalPosition({0.0f, 10.0f, -6.0f});
    // Taken before going home, because the handle turns false once its node is destroyed and so
    // shows that the container went.
    engine::Handle<engine::SceneNode> container = g().m_foodOverThePlate_Container;
    to(states::home_Scr);
    EXPECT_EQ(g().m_cameraVelocity, 20.0f) << "0.5 x 40 points";
    EXPECT_EQ(Gameplay::m_gamePoints, 0);
    EXPECT_EQ(text(g().m_itemsOverThePlate), "0");
    EXPECT_TRUE(g().m_gamePlayUISpaceOverlay->activeSelf());
    EXPECT_TRUE(logged("<b><color=green>State change to the same State</color></b>"));
    stepFrames(1);
    EXPECT_FALSE(container) << "the round's items are gone";
    stepSeconds(0.2f);
    // At 20 units a second the camera drops about 4 in 0.2 seconds, from 10 to near 6; the 0.4
    // leaves room for frame steps.
    EXPECT_NEAR(camera->localPosition().y, 10.0f - 20.0f * 0.2f, 0.4f);
    stepSeconds(0.5f);
    // Another half second at that speed would cover 10 more units, so the camera must stop at its
    // rest height and not glide past it.
    EXPECT_FLOAT_EQ(camera->localPosition().y, Gameplay::m_cameraGoTo_startValue);
    EXPECT_EQ(camera->localPosition().z, -6.0f);
}

namespace {
// Answers inside the call itself, so no frames are needed between a request and its result.
// Sign-in succeeds, but a report is recorded and then answered with failure, which makes the
// failure message testable.
struct SignedInService : GameServicePlatform {
    std::vector<std::int64_t> reported;
    void authenticateLocalPlayer(std::function<void(bool)> done) override { done(true); }
    void loadScores(const std::string&, int, std::function<void(bool, const ScorePage&)> done) override { done(true, {}); }
    void reportScore(const ScoreReport& report, const std::string&, std::function<void(bool)> done) override {
        reported.push_back(report.score);
        done(false);
    }
};
}  // namespace

class SignedInGameOver : public GameOver {
protected:
    SignedInService service;
    void SetUp() override {
        // Must come before GameOver::SetUp, which would otherwise find the slot empty and install
        // the offline service.
        engine.setService<GameServicePlatform>(&service);
        GameOver::SetUp();
    }
    void TearDown() override {
        GameOver::TearDown();
        engine.setService<GameServicePlatform>(nullptr);
    }
};

TEST_F(SignedInGameOver, TheScoreIsReportedOncePerGameOver) {
    playRound(6);
    // Comparing the whole vector also catches a second report, such as a repeat after the failed
    // answer.
    EXPECT_EQ(service.reported, (std::vector<std::int64_t>{6}));
    EXPECT_TRUE(logged("<color=blue>Reporting score 6 on leaderboard highscores</color>"));
    EXPECT_TRUE(logged("<color=red>Failed to report score</color>"));
}

// The leaderboard on this computer: each game over is a row with the round's points and food,
// reported once it is a row. Another program holding the database's lock costs no wait and no
// round: the rounds wait, in the order played, until it lets go. A database removed mid-run is
// made again and takes the rounds played after.
class LocalBoardRounds : public RoundFixture {
protected:
    std::filesystem::path board() const { return dataFolder.path() / localLeaderboard::kFileName; }
    void playRounds(std::initializer_list<int> landings) {
        playFood("Blue", Types::Pancake);
        for (int count : landings) {
            drop();
            land(count);
            lose();
            to(states::gameOver_Scr);
            to(states::home_Scr);
            stepFrames(30);
        }
    }
    // Opens a connection of its own, so it sees committed rows and not what the game still holds
    // back. Each row becomes one string such as "4 Blue highscores".
    std::vector<std::string> rows() const {
        engine::SqlDatabase db;
        EXPECT_TRUE(db.open(board()));
        engine::SqlStatement rows = db.prepare("SELECT score, food, leaderboard FROM scores ORDER BY id");
        std::vector<std::string> seen;
        while (rows.step()) seen.push_back(std::to_string(rows.columnInt(0)) + " " + rows.columnText(1) + " " + rows.columnText(2));
        return seen;
    }
    int count(std::string_view fragment) const {
        int found = 0;
        // Each search starts just after the last hit, and a negative index ends the loop.
        for (int at = logIndex(fragment); at >= 0; at = logIndex(fragment, at + 1)) ++found;
        return found;
    }
};

TEST_F(LocalBoardRounds, GameOverKeepsTheScoreInTheLocalLeaderboard) {
    ASSERT_TRUE(appStoreGameCenter_controller::_connectedToConsoleProfile());
    playRounds({4, 9});
    EXPECT_TRUE(logged("<color=blue>Reporting score 9 on leaderboard highscores</color>"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"4 Blue highscores", "9 Blue highscores"}));
    EXPECT_EQ(count("<color=blue>Reported score successfully</color>"), 2);
}

TEST_F(LocalBoardRounds, ALockHeldByAnotherProgramCostsNoWaitAndTheRoundsAreStoredOnceItGoes) {
    ASSERT_TRUE(appStoreGameCenter_controller::_connectedToConsoleProfile());
    // Asked on the game's own connection, since the busy timeout belongs to a connection and not
    // to the file.
    engine::SqlStatement timeout = appStoreGameCenter_controller::instance->local()->database().prepare("PRAGMA busy_timeout");
    ASSERT_TRUE(timeout.step());
    EXPECT_EQ(timeout.columnInt(0), 0) << "a game over never waits on the main thread for the lock";
    engine::SqlDatabase other;
    ASSERT_TRUE(other.open(board()));
    // Takes the write lock at once without writing anything, so the game's inserts are refused
    // while this transaction is open.
    ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
    playRounds({4, 9});
    EXPECT_TRUE(logged("[leaderboard] the score waits until the database can take it: SQLITE: "));
    EXPECT_FALSE(logged("Reported score successfully")) << "nothing is stored yet";
    EXPECT_FALSE(logged("Failed to report score")) << "nor lost";

    ASSERT_TRUE(other.execute("COMMIT"));
    other.close();
    // The waiting rounds must be stored by the passing of time alone, with no new game over to set
    // them off.
    stepSeconds(1.1f);
    EXPECT_EQ(rows(), (std::vector<std::string>{"4 Blue highscores", "9 Blue highscores"})) << "in the order played";
    EXPECT_EQ(count("<color=blue>Reported score successfully</color>"), 2);
    playRounds({6});
    EXPECT_EQ(rows().size(), 3u) << "the next round is stored at once";
    EXPECT_FALSE(logged("Failed to report score"));
}

// The open database still holds the earlier rounds: the new file gets them with the later ones.
TEST_F(LocalBoardRounds, ADatabaseRemovedMidRunIsMadeAgainWithEveryRound) {
    playRounds({4});
    // The write-ahead log and shared-memory files go too, so that nothing of the old database lies
    // beside the new one. Removing a file that is not there is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(board().string() + suffix);
    playRounds({9, 2});
    EXPECT_TRUE(logged("was removed while the game ran; its scores are written again"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"4 Blue highscores", "9 Blue highscores", "2 Blue highscores"}));
    // Three rounds give three reports: writing the first round again into the new file must not
    // announce it a second time.
    EXPECT_EQ(count("<color=blue>Reported score successfully</color>"), 3) << "each one stored";
    EXPECT_FALSE(logged("Failed to report score"));
}
