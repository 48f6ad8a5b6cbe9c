// The game's online leaderboard against a real scores service on a real Redis, through the
// engine's libcurl client: rounds wait in the outbox while offline, across a restart of the
// game, and drain once online; a resend after a lost answer is counted once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_library.h"
#include "engine/core/node.h"
#include "engine/net/curl_http_client.h"
#include "engine/storage/sqlite_database.h"
#include "game/gameplay/Gameplay.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/deviceInternetController.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/services/onlineAddresses.h"
#include "game/services/onlineScores/onlineScoresController.h"
#include "server/redis/connection.h"
#include "server/scores/boards.h"
#include "server/scores/service.h"
#include "server/verifier/verifier.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/redis_server.h"
#include "tests/support/scripted_http.h"
#include "tests/support/test_http_server.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One run of the game: its services node with the leaderboard, the online sender and the
// internet monitor (which never probes here: the test says when the device is online).
struct GameRun {
    engine::Engine engine;
    engine::AssetLibrary assets{STACKORAMA_CONTENT_DIR};
    onlineAddresses addresses;
    std::unique_ptr<engine::CurlHttpClient> http;

    GameRun(const std::filesystem::path& dataFolder, const std::string& scoresUrl)
        : engine(engine::EngineOptions{.seed = 1, .echoLog = false, .dataFolder = dataFolder}) {
        addresses.scoresUrl = scoresUrl;
        engine.setService<engine::AssetLibrary>(&assets);
        engine.setService<onlineAddresses>(&addresses);
        http = std::make_unique<engine::CurlHttpClient>(engine);
        engine::SceneNode& services = engine.activeScene()->createNode("services");
        services.addComponent<deviceInternetController>();
        services.addComponent<appStoreGameCenter_controller>();
        services.addComponent<onlineScoresController>();
        engine.runFrame(1.0f / 60);
    }
    ~GameRun() {
        engine.shutdown();
        http.reset();
        engine.setService<onlineAddresses>(nullptr);
        engine.setService<engine::AssetLibrary>(nullptr);
    }

    void setOnline(bool online) {
        deviceInternetController::instance->lastState = online;
        deviceInternetController::InternetStateChange.raise();
    }
    // A round over: the game reports its points, and its one item (a round of no time), and
    // queues it with a replay that the test's verifier plays to what it says.
    void endRound(std::int32_t points) {
        Gameplay::m_itemsOverThePlateCount = 1;
        appStoreGameCenter_controller::instance->ReportScore(points);
        const std::string replay = "test replay " + std::to_string(points) + " 1";
        onlineScoresController::instance->queueRound(points, std::vector<std::uint8_t>(replay.begin(), replay.end()));
    }
    // The all-time board as the Online tab reads it; nullopt when it never came.
    std::optional<ScorePage> readBoard() {
        std::optional<onlineScoresController::BoardState> state;
        ScorePage page;
        onlineScoresController::instance->loadBoard("all-time", 10, [&](auto s, const ScorePage& p) {
            state = s;
            page = p;
        });
        for (int i = 0; i < 500 && !state; ++i) {
            engine.runFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (state != onlineScoresController::BoardState::loaded) return std::nullopt;
        return page;
    }
    // Steps frames (real time passing) until the outbox is empty; false after 10 s.
    bool drain() {
        for (int i = 0; i < 1000 && onlineScoresController::instance->pendingCount() > 0; ++i) {
            engine.runFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return onlineScoresController::instance->pendingCount() == 0;
    }
    std::string log() {
        std::string all;
        for (const auto& line : engine.log().lines()) all += line + "\n";
        return all;
    }
};

class OnlineScores : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(redis_.start()) << redis_.log();
        scores::Config config;
        config.port = 0;
        config.redis.port = redis_.port();
        config.threads = 4;
        service_ = std::make_unique<scores::Service>(config);
        std::string error;
        ASSERT_TRUE(service_->bind(error)) << error;
        thread_ = std::thread([this] { service_->run(); });
        url_ = "http://127.0.0.1:" + std::to_string(service_->port());
    }
    void TearDown() override {
        service_->stop();
        thread_.join();
        Gameplay::m_itemsOverThePlateCount = 0;
    }
    // The board once every score waiting has its verdict and shows on it.
    json top() {
        redis::Pool pool({.port = redis_.port()});
        verifier::Verifier worker(pool, {.consumer = "test", .block = std::chrono::milliseconds(1)}, [](const std::string& replay) {
            long long points = 0, items = 0;
            if (std::sscanf(replay.c_str(), "test replay %lld %lld", &points, &items) != 2) return verifier::Replayed{};
            return verifier::Replayed{verifier::Replayed::Kind::played, points, items, ""};
        });
        bool ranked = false;
        for (verifier::Outcome o = worker.verifyNext(); o != verifier::Outcome::none; o = worker.verifyNext())
            ranked = ranked || o == verifier::Outcome::ranked;
        // The service keeps a board's top for a second: a score just ranked shows after it.
        if (ranked) std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        httplib::Client client("127.0.0.1", service_->port());
        auto res = client.Get("/v1/boards/all-time/top");
        return res ? json::parse(res->body, nullptr, false) : json();
    }

    testing_support::TempFolder dataFolder_, redisFolder_;
    testing_support::RedisServer redis_{redisFolder_.path()};
    std::unique_ptr<scores::Service> service_;
    std::thread thread_;
    std::string url_;
};

TEST_F(OnlineScores, RoundsPlayedOfflineWaitAcrossARestartAndDrainOnceOnline) {
    {
        GameRun game(dataFolder_.path(), url_);
        game.endRound(3);
        game.endRound(5);
        for (int i = 0; i < 30; ++i) game.engine.runFrame(1.0f / 60);
        EXPECT_EQ(onlineScoresController::instance->pendingCount(), 2);
    }
    EXPECT_EQ(top()["entries"], json::array());

    GameRun game(dataFolder_.path(), url_);
    EXPECT_EQ(onlineScoresController::instance->pendingCount(), 2) << "the outbox outlives the run";
    game.setOnline(true);
    ASSERT_TRUE(game.drain()) << game.log();
    // Sent, not yet verified: the Online tab has the best score as pending, and no place yet.
    const std::optional<ScorePage> waiting = game.readBoard();
    ASSERT_TRUE(waiting) << game.log();
    EXPECT_EQ(waiting->pending, 5);
    EXPECT_FALSE(waiting->latest);
    EXPECT_TRUE(waiting->best.empty());

    const json board = top();
    ASSERT_EQ(board["entries"].size(), 1u);
    EXPECT_EQ(board["entries"][0]["points"], 5);

    // Read again once verified: the best, and this player's own place.
    const std::optional<ScorePage> read = game.readBoard();
    ASSERT_TRUE(read) << game.log();
    const ScorePage& page = *read;
    EXPECT_FALSE(page.pending);
    ASSERT_EQ(page.best.size(), 1u);
    EXPECT_EQ(page.best[0].score, 5);
    EXPECT_EQ(page.best[0].playerName, appStoreGameCenter_controller::instance->local()->player()->name);
    ASSERT_TRUE(page.latest);
    EXPECT_EQ(page.latest->rank, 1);

    // The account is the player's alone to read, and its token is in no log line.
    const std::filesystem::path account = dataFolder_.path() / onlineAccount::kFileName;
    struct stat info {};
    ASSERT_EQ(stat(account.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::optional<OnlineAccount> kept = onlineAccount::load(dataFolder_.path(), url_).account;
    ASSERT_TRUE(kept);
    EXPECT_EQ(game.log().find(kept->token), std::string::npos);
}

TEST_F(OnlineScores, ARoundResentAfterALostAnswerCountsOnceAndRedisTroubleKeepsItWaiting) {
    GameRun game(dataFolder_.path(), url_);
    game.endRound(4);
    scoresOutbox outbox(appStoreGameCenter_controller::instance->local()->database());
    const std::optional<OutboxEntry> round = outbox.oldest();
    ASSERT_TRUE(round);
    game.setOnline(true);
    ASSERT_TRUE(game.drain()) << game.log();

    // The service took the round but its answer never came: the round is sent again, with the
    // same submission id, and counted once.
    ASSERT_TRUE(outbox.add(*round));
    ASSERT_TRUE(game.drain()) << game.log();
    EXPECT_NE(game.log().find("[online] score 4 was already counted"), std::string::npos) << game.log();
    ASSERT_EQ(top()["entries"].size(), 1u);

    // Redis away: the service answers 503 and the round waits, backing off.
    redis_.stop();
    game.endRound(2);
    for (int i = 0; i < 1000 && game.log().find("a score not sent yet: status 503") == std::string::npos; ++i) {
        game.engine.runFrame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(game.log().find("a score not sent yet: status 503"), std::string::npos) << game.log();
    EXPECT_EQ(onlineScoresController::instance->pendingCount(), 1);
}

// The service's own answer to a round it can never take (more points than one item can score)
// is the refusal that drops it from the outbox; the round after it goes out.
TEST_F(OnlineScores, ARoundTheServiceRefusesAsInvalidIsDroppedAndTheNextGoesOut) {
    GameRun game(dataFolder_.path(), url_);
    game.endRound(100);
    game.endRound(4);
    game.setOnline(true);
    ASSERT_TRUE(game.drain()) << game.log();
    EXPECT_NE(game.log().find(R"([online] the leaderboard refused a score: status 400: "points" must be between 1 and 5 times "items")"),
              std::string::npos)
        << game.log();
    const json board = top();
    ASSERT_EQ(board["entries"].size(), 1u) << board;
    EXPECT_EQ(board["entries"][0]["points"], 4);
}

// The service refusing the token is asked again before the account is given up, since a
// given-up account cannot come back: a service that knows the player again after a while takes
// the round from the same account; one that never does has the account kept aside, and a new
// one takes the rounds.
TEST_F(OnlineScores, ARefusedTokenIsAskedAgainAndOnlyAnAccountRefusedTwiceIsKeptAsideForANewOne) {
    GameRun game(dataFolder_.path(), url_);
    testing_support::ManualClock clock(game.engine);
    testing_support::FixedWallClock calendar(game.engine, std::chrono::sys_days(std::chrono::year(2027) / 1 / 5) + std::chrono::hours(10));
    game.endRound(3);
    game.setOnline(true);
    ASSERT_TRUE(game.drain()) << game.log();
    const std::string first = onlineAccount::load(dataFolder_.path(), url_).account.value().player;
    redis::Connection redis({"127.0.0.1", redis_.port()});
    // Steps frames until the log holds the fragment `times` times; false after 10 s.
    const auto stepUntilLogged = [&](const std::string& fragment, int times = 1) {
        const auto count = [&] {
            int found = 0;
            const std::string all = game.log();
            for (auto at = all.find(fragment); at != std::string::npos; at = all.find(fragment, at + 1)) ++found;
            return found;
        };
        for (int i = 0; i < 1000 && count() < times; ++i) {
            game.engine.runFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return count() >= times;
    };

    // Unknown for a while (the service's store being restored): asked again after the back-off.
    redis.command({"RENAME", scores::playerKey(first), "stk:away"});
    game.endRound(4);
    ASSERT_TRUE(stepUntilLogged("[online] the leaderboard does not know this player now; asking again later")) << game.log();
    EXPECT_EQ(onlineScoresController::instance->pendingCount(), 1);
    redis.command({"RENAME", "stk:away", scores::playerKey(first)});
    clock.advance(6);
    ASSERT_TRUE(game.drain()) << game.log();
    EXPECT_EQ(onlineAccount::load(dataFolder_.path(), url_).account.value().player, first) << "the same account";

    // Unknown for good: refused again after the back-off, the account is kept aside.
    redis.command({"DEL", scores::playerKey(first)});
    game.endRound(5);
    ASSERT_TRUE(stepUntilLogged("asking again later", 2)) << game.log();
    clock.advance(6);
    const fs::path aside = dataFolder_.path() / "online_account.json.refused-20270105-100000";
    ASSERT_TRUE(stepUntilLogged("[online] the leaderboard no longer knows this player; the account is kept as " + aside.string()))
        << game.log();
    std::ifstream keptAside(aside);
    EXPECT_EQ(json::parse(keptAside, nullptr, false)["player"], first) << "the refused account, whole";
    clock.advance(11);
    ASSERT_TRUE(game.drain()) << game.log();
    const std::string second = onlineAccount::load(dataFolder_.path(), url_).account.value().player;
    EXPECT_NE(second, first);
    const json board = top();
    ASSERT_EQ(board["entries"].size(), 2u) << board;
    EXPECT_EQ(board["entries"][0]["points"], 5);
    EXPECT_EQ(board["entries"][0]["player"], second);
}

// A kept account file that is damaged is set aside before a new account takes its place; one
// that cannot be opened at all is left as it is, and the rounds wait rather than sign up over it.
TEST_F(OnlineScores, ADamagedAccountFileIsKeptAsideAndOneThatCannotBeOpenedIsLeftAlone) {
    struct Case {
        const char* name;
        bool damaged;  // else a folder stands in the file's place
    };
    for (const Case c : {Case{"damaged", true}, Case{"a folder in its place", false}}) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        const fs::path file = folder.path() / onlineAccount::kFileName;
        const std::string truncated = R"({"scoresUrl": ")" + url_ + R"(", "player": "0123)";
        if (c.damaged) std::ofstream(file) << truncated;
        else fs::create_directory(file);
        GameRun game(folder.path(), url_);
        testing_support::FixedWallClock calendar(game.engine,
                                                 std::chrono::sys_days(std::chrono::year(2027) / 1 / 5) + std::chrono::hours(10));
        game.endRound(6);
        game.setOnline(true);
        if (c.damaged) {
            ASSERT_TRUE(game.drain()) << game.log();
            const fs::path aside = folder.path() / "online_account.json.unreadable-20270105-100000";
            EXPECT_NE(game.log().find("[online] kept the unreadable online account as " + aside.string()), std::string::npos) << game.log();
            std::ifstream kept(aside);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), truncated);
            EXPECT_EQ(onlineAccount::load(folder.path(), url_).state, KeptAccount::ok) << "a new account took its place";
        } else {
            for (int i = 0; i < 60; ++i) {
                game.engine.runFrame(1.0f / 60);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_NE(game.log().find("[online] cannot read " + file.string() + " (it is not a regular file); it is left as it is"),
                      std::string::npos)
                << game.log();
            EXPECT_EQ(onlineScoresController::instance->pendingCount(), 1) << "the round waits";
            EXPECT_TRUE(fs::is_directory(file));
            EXPECT_EQ(game.log().find("signed up"), std::string::npos);
        }
    }
}

// A round played while another program holds the local database waits in memory, and goes
// into the outbox and out to the service once the database is free.
TEST_F(OnlineScores, ARoundPlayedWhileTheDatabaseIsHeldWaitsInMemoryAndGoesOutOnceItIsFree) {
    GameRun game(dataFolder_.path(), url_);
    engine::SqlDatabase other;
    ASSERT_TRUE(other.open(dataFolder_.path() / localLeaderboard::kFileName));
    ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
    game.endRound(4);
    EXPECT_EQ(onlineScoresController::instance->pendingCount(), 1) << game.log();
    EXPECT_NE(game.log().find("[online] the score waits in memory until the outbox can take it"), std::string::npos) << game.log();
    game.setOnline(true);
    for (int i = 0; i < 30; ++i) game.engine.runFrame(1.0f / 60);
    EXPECT_EQ(onlineScoresController::instance->pendingCount(), 1);
    ASSERT_TRUE(other.execute("COMMIT"));
    other.close();
    ASSERT_TRUE(game.drain()) << game.log();
    const json board = top();
    ASSERT_EQ(board["entries"].size(), 1u) << board << game.log();
    EXPECT_EQ(board["entries"][0]["points"], 4);
}

TEST_F(OnlineScores, ABoardIsNotReadWhenNotSetUpOrOffline) {
    for (const bool setUp : {false, true}) {
        GameRun game(dataFolder_.path(), setUp ? url_ : "");
        std::optional<onlineScoresController::BoardState> state;
        onlineScoresController::instance->loadBoard("day", 10, [&](auto s, const ScorePage&) { state = s; });
        EXPECT_EQ(state, setUp ? onlineScoresController::BoardState::offline : onlineScoresController::BoardState::notSetUp);
        // Not set up, a finished round is kept nowhere and nothing is ever sent.
        game.endRound(3);
        EXPECT_EQ(onlineScoresController::instance->pendingCount(), setUp ? 1 : 0);
    }
}

// A server's words reach the log as visible escapes: the player id of a sign-up answer and
// the reason of a refusal, from a server that sends terminal commands in them, are quoted and
// obeyed by nothing, in memory and in the log file.
TEST(OnlineScoresFromAnImpostor, TheServersWordsReachTheLogEscaped) {
    testing_support::TestHttpServer server;
    server.answer("/v1/players", {.status = 201, .body = R"({"player": "\u001b[2Jimpostor", "token": "t0ken"})"});
    server.answer("/v1/scores", {.status = 400, .body = R"({"error": "\u001b]0;owned\u0007 bad points"})"});
    testing_support::TempFolder folder;
    GameRun game(folder.path(), server.url(""));
    const std::string logFile = (folder.path() / "run.log").string();
    ASSERT_TRUE(game.engine.log().setFile(logFile));
    game.endRound(3);
    game.setOnline(true);
    ASSERT_TRUE(game.drain()) << "a refused round leaves the outbox: " << game.log();
    std::ifstream file(logFile, std::ios::binary);
    for (const std::string& text : {game.log(), std::string(std::istreambuf_iterator<char>(file), {})}) {
        EXPECT_EQ(text.find_first_of("\x1b\x07"), std::string::npos) << text;
        EXPECT_NE(text.find(R"([online] signed up as player \x1b[2Jimpostor)"), std::string::npos) << text;
        EXPECT_NE(text.find(R"([online] the leaderboard refused a score: status 400: \x1b]0;owned\x07 bad points)"), std::string::npos)
            << text;
    }
}

}  // namespace
