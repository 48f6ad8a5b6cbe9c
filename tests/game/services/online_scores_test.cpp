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
#include "game/gameplay/Gameplay.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/deviceInternetController.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/services/onlineAddresses.h"
#include "game/services/onlineScores/onlineScoresController.h"
#include "server/scores/service.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/redis_server.h"
#include "tests/support/test_http_server.h"

namespace {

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
    // A round over: the game reports its points, and its one item (a round of no time).
    void endRound(std::int32_t points) {
        Gameplay::m_itemsOverThePlateCount = 1;
        appStoreGameCenter_controller::instance->ReportScore(points);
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
    json top() {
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
    const json board = top();
    ASSERT_EQ(board["entries"].size(), 1u);
    EXPECT_EQ(board["entries"][0]["points"], 5);

    // The board as the Online tab reads it: the best, and this player's own place.
    std::optional<onlineScoresController::BoardState> state;
    ScorePage page;
    onlineScoresController::instance->loadBoard("all-time", 10, [&](auto s, const ScorePage& p) {
        state = s;
        page = p;
    });
    for (int i = 0; i < 500 && !state; ++i) {
        game.engine.runFrame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(state, onlineScoresController::BoardState::loaded) << game.log();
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
    const std::optional<OnlineAccount> kept = onlineAccount::load(dataFolder_.path(), url_);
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
