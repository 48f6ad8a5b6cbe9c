// The online leaderboard's sender in the real game scene against an address that refuses: a
// refused sign-up waits as long as an unreachable service makes it wait, and a round answered
// with anything but the service's own refusal of it as invalid stays in the outbox file until
// a service takes it. Real time passes with game time, frame by frame, on a hand-moved clock.
#include <gtest/gtest.h>

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_library.h"
#include "engine/storage/sqlite_database.h"
#include "game/gameplay/Gameplay.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/services/onlineAddresses.h"
#include "game/services/onlineScores/onlineAccount.h"
#include "game/services/onlineScores/onlineScoresController.h"
#include "game/services/onlineScores/scoresOutbox.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/scripted_http.h"

namespace {

using testing_support::ScriptedHttpClient;

const std::string kScoresUrl = "http://127.0.0.1:9/scores";
const std::string kSignUp = kScoresUrl + "/v1/players";
const std::string kScores = kScoresUrl + "/v1/scores";

class RefusingScoresAddress : public GameSceneFixture {
protected:
    engine::AssetLibrary assets{STACKORAMA_CONTENT_DIR};
    ScriptedHttpClient http{engine};
    testing_support::ManualClock clock{engine};
    onlineAddresses addresses;

    void SetUp() override {
        addresses.scoresUrl = kScoresUrl;
        engine.setService<engine::AssetLibrary>(&assets);
        engine.setService<onlineAddresses>(&addresses);
        GameSceneFixture::SetUp();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        Gameplay::m_itemsOverThePlateCount = 0;
        engine.setService<onlineAddresses>(nullptr);
        engine.setService<engine::AssetLibrary>(nullptr);
    }
    // Back online: what waits goes out at once, whatever it waited for before.
    void comeOnline() {
        deviceInternetController::instance->lastState = false;
        deviceInternetController::InternetStateChange.raise();
        deviceInternetController::instance->lastState = true;
        deviceInternetController::InternetStateChange.raise();
    }
    // A round of one landed item ends with that many points, reported as game over reports it,
    // and queued with its replay.
    void endRound(std::int32_t points) {
        Gameplay::m_itemsOverThePlateCount = 1;
        appStoreGameCenter_controller::instance->ReportScore(points);
        onlineScoresController::instance->queueRound(points, {'r', 'e', 'p', 'l', 'a', 'y'});
    }
    // Game time and real time pass together.
    void play(int seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            clock.advance(static_cast<double>(kFrameTime));
            stepFrames(1);
        }
    }
    // The outbox as the file holds it, read through a connection of its own.
    std::vector<OutboxEntry> outboxFile() {
        engine::SqlDatabase file;
        EXPECT_TRUE(file.open(dataFolder.path() / localLeaderboard::kFileName));
        scoresOutbox box(file);
        std::vector<OutboxEntry> entries;
        if (const std::optional<OutboxEntry> oldest = box.oldest()) entries.push_back(*oldest);
        EXPECT_LE(box.count(), 1) << "one round was played";
        return entries;
    }
};

// Attempts in 40 s of play: at 0, 5, 15 and 35 s, as the back-off of 5 s doubling allows.
constexpr int kAttemptsIn40Seconds = 4;

struct Refusal {
    const char* name;
    engine::HttpResponse answer;
    const char* logged;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class ARefusedSignUp : public RefusingScoresAddress, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ARefusedSignUp, IsAskedAgainOnlyAfterTheBackOffOfAnUnreachableService) {
    http.respond = [](const std::string&) { return GetParam().answer; };
    endRound(5);
    comeOnline();
    play(40);
    EXPECT_EQ(http.askedCount(kSignUp), kAttemptsIn40Seconds) << GetParam().name;
    EXPECT_EQ(http.askedCount(kScores), 0);
    EXPECT_EQ(outboxFile().size(), 1u) << "the round waits";
    EXPECT_TRUE(logged(GetParam().logged)) << "the log says why nothing went out";
}

const std::string kRefusedName =
    R"({"error": "\"name\" must be 2 to 20 letters, digits, spaces, '-' or '_', with no space at either end"})";

INSTANTIATE_TEST_SUITE_P(
    EveryRefusal, ARefusedSignUp,
    ::testing::Values(Refusal{"no answer", ScriptedHttpClient::noAnswer("Could not connect to server"),
                              "[online] the sign-up not sent yet: Could not connect to server"},
                      Refusal{"a web server's 404", ScriptedHttpClient::answer(404, "text/html", "<h1>Not Found</h1>"),
                              "[online] the sign-up not sent yet: status 404"},
                      Refusal{"the service's 400", ScriptedHttpClient::answer(400, "application/json", kRefusedName),
                              "[online] the leaderboard refused the sign-up: status 400: \"name\" must be 2 to 20 letters"},
                      Refusal{"a 401 of a site behind a login", ScriptedHttpClient::answer(401, "text/html", "<h1>Log in</h1>"),
                              "[online] the sign-up not sent yet: status 401"},
                      Refusal{"a proxy's 413", ScriptedHttpClient::answer(413, "text/html", "<h1>Too large</h1>"),
                              "[online] the sign-up not sent yet: status 413"},
                      Refusal{"a 500", ScriptedHttpClient::answer(500, "text/plain", "oops"),
                              "[online] the sign-up not sent yet: status 500"},
                      Refusal{"a web page's 200", ScriptedHttpClient::answer(200, "text/html", "<html>a home page</html>"),
                              "[online] the leaderboard's sign-up answer is unreadable"}),
    [](const ::testing::TestParamInfo<Refusal>& refusal) {
        std::string name;
        for (char c : std::string(refusal.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A proxy's mistake or a maintenance page answers for the service for a while, or the address
// is not the service's (a redirect, a web page): the round stays in the outbox file through
// every such answer and goes to the service once it answers again. Only the service's own 400
// with its reason drops a round.
TEST_F(RefusingScoresAddress, ARoundAnsweredWithA404Or413OrNotByTheServiceStaysInTheOutboxUntilTheServiceTakesIt) {
    ASSERT_TRUE(onlineAccount::save(dataFolder.path(), {kScoresUrl, "3f9a0c6e1b2d4e58", "secret"}));
    engine::HttpResponse scoreAnswer;
    http.respond = [&](const std::string&) { return scoreAnswer; };
    endRound(5);
    const std::vector<OutboxEntry> queued = outboxFile();
    ASSERT_EQ(queued.size(), 1u);

    struct Case {
        const char* name;
        engine::HttpResponse answer;
        const char* logged;
    };
    const Case cases[] = {
        {"a proxy's 404", ScriptedHttpClient::answer(404, "text/html", "<h1>Not Found</h1>"), "a score not sent yet: status 404"},
        {"a proxy's 413", ScriptedHttpClient::answer(413, "text/html", "<h1>Request Entity Too Large</h1>"),
         "a score not sent yet: status 413"},
        {"a maintenance page's 400", ScriptedHttpClient::answer(400, "text/html", "<h1>Down for maintenance</h1>"),
         "a score not sent yet: status 400"},
        {"a 404 in JSON", ScriptedHttpClient::answer(404, "application/json", R"({"error": "no such path"})"),
         "a score not sent yet: status 404: no such path"},
        {"a redirect", ScriptedHttpClient::answer(301, "text/html", "<a href=\"https://example.org/\">Moved</a>"),
         "a score not sent yet: the answer (status 301) is not the leaderboard's"},
        {"a web page's 200", ScriptedHttpClient::answer(200, "text/html", "<html>a home page</html>"),
         "a score not sent yet: the answer (status 200) is not the leaderboard's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scoreAnswer = c.answer;
        const int before = http.askedCount(kScores);
        comeOnline();
        play(40);
        EXPECT_EQ(http.askedCount(kScores) - before, kAttemptsIn40Seconds) << "asked again after each back-off";
        EXPECT_TRUE(logged(c.logged));
        const std::vector<OutboxEntry> kept = outboxFile();
        ASSERT_EQ(kept.size(), 1u) << "the round is still in the outbox file";
        EXPECT_EQ(kept[0].submission, queued[0].submission);
        EXPECT_EQ(kept[0].points, 5);
    }
    EXPECT_FALSE(logged("[online] the leaderboard refused a score"));

    // The service answers again, and takes the round kept all along.
    scoreAnswer = ScriptedHttpClient::answer(200, "application/json", R"({"duplicate": false, "ranks": {}})");
    comeOnline();
    play(1);
    EXPECT_TRUE(outboxFile().empty());
    const nlohmann::json sent = nlohmann::json::parse(http.posted.back());
    EXPECT_EQ(sent["submission"], queued[0].submission);
    EXPECT_EQ(sent["points"], 5);
    EXPECT_TRUE(logged("[online] score 5 sent"));

    // The service's own refusal of a round, with its reason, is the one answer that drops it;
    // the next round goes out.
    scoreAnswer = ScriptedHttpClient::answer(400, "application/json", R"({"error": "\"points\" must be between 1 and 5 times \"items\""})");
    endRound(50);
    play(1);
    EXPECT_TRUE(outboxFile().empty());
    EXPECT_TRUE(logged(R"([online] the leaderboard refused a score: status 400: "points" must be between 1 and 5 times "items")"));
    scoreAnswer = ScriptedHttpClient::answer(200, "application/json", R"({"duplicate": false, "ranks": {}})");
    endRound(4);
    play(1);
    EXPECT_TRUE(outboxFile().empty());
    EXPECT_TRUE(logged("[online] score 4 sent"));
}

}  // namespace
