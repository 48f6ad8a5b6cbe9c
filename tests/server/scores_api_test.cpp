// The scores service through HTTP against a real Redis: registering, submitting, the boards and
// their periods, resends, and ranks.
#include "server/scores/tokens.h"
#include "server/scores/verification.h"
#include "tests/server/scores_fixture.h"

namespace scores_testing {
namespace {

TEST_F(ScoresTest, RegisterSubmitAndReadTopAndRank) {
    const Player ann = registerPlayer("Ann"), bo = registerPlayer("Bo"), cy = registerPlayer("Cy_3"), di = registerPlayer("Di");
    ASSERT_EQ(ann.id.size(), 16u);
    ASSERT_EQ(ann.token.size(), 64u);
    EXPECT_NE(ann.id, bo.id);

    auto first = submit(ann, "ann-round-1", 40);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    // A first score waits for its verdict; the answer has the ranks the player has until then.
    EXPECT_EQ(parse(first), json::parse(R"({"duplicate":false,"pending":true,"ranks":{"all-time":null,"week":null,"day":null}})"));
    EXPECT_EQ(ranksOf(ann), json::parse(R"({"all-time":1,"week":1,"day":1})")) << "verified";
    ASSERT_EQ(submit(bo, "bo-round-1", 75)->status, 200);
    ASSERT_EQ(submit(cy, "cy-round-1", 10)->status, 200);
    ASSERT_EQ(submit(di, "di-round-1", 55)->status, 200);
    // A lower score later keeps the best and needs no verdict; a higher one replaces it once verified.
    EXPECT_EQ(parse(submit(ann, "ann-round-2", 20)),
              json::parse(R"({"duplicate":false,"pending":false,"ranks":{"all-time":3,"week":3,"day":3}})"));
    EXPECT_EQ(parse(submit(cy, "cy-round-2", 90))["ranks"]["all-time"], 4);
    EXPECT_EQ(ranksOf(cy)["all-time"], 1);

    const json top = parse(get("/v1/boards/all-time/top?count=3"));
    EXPECT_EQ(top["board"], "all-time");
    EXPECT_EQ(top["entries"], json::parse(R"([
        {"rank":1,"player":")" + cy.id + R"(","name":"Cy_3","points":90},
        {"rank":2,"player":")" + bo.id + R"(","name":"Bo","points":75},
        {"rank":3,"player":")" + di.id + R"(","name":"Di","points":55}])"));

    const json standing = parse(get("/v1/boards/week/players/" + ann.id + "?around=1"));
    EXPECT_EQ(standing["period"], "2026-W52");
    EXPECT_EQ(standing["rank"], 4);
    EXPECT_EQ(standing["points"], 40);
    ASSERT_EQ(standing["entries"].size(), 2u);  // the one above, and Ann last
    EXPECT_EQ(standing["entries"][0]["name"], "Di");
    EXPECT_EQ(standing["entries"][1]["rank"], 4);

    const json best = parse(get("/v1/boards/day/players/" + cy.id + "?around=2"));
    EXPECT_EQ(best["rank"], 1);
    EXPECT_EQ(best["entries"].size(), 3u);  // Cy and the two below
}

TEST_F(ScoresTest, PeriodBoardsStartEmptyAndTheirKeysExpireByThemselves) {
    const Player ann = registerPlayer("Ann"), bo = registerPlayer("Bo");
    ASSERT_EQ(submit(ann, "ann-thursday", 30)->status, 200);

    // Friday: a new day board, the same week.
    advanceDays(1);
    EXPECT_EQ(parse(get("/v1/boards/day/top"))["entries"], json::array());
    EXPECT_EQ(get("/v1/boards/day/players/" + ann.id)->status, 404);
    EXPECT_EQ(parse(submit(bo, "bo-friday", 12))["pending"], true);
    EXPECT_EQ(ranksOf(bo), json::parse(R"({"all-time":2,"week":2,"day":1})"));

    // Monday of the next ISO week (2026 has a week 53).
    advanceDays(3);
    const json week = parse(get("/v1/boards/week/top"));
    EXPECT_EQ(week["period"], "2026-W53");
    EXPECT_EQ(week["entries"], json::array());
    EXPECT_EQ(parse(get("/v1/boards/all-time/top"))["entries"].size(), 2u);

    // Each period's key goes a day after its period ends; the all-time board stays. Redis counts
    // that time on its own clock, which the test clock does not move: what it has left is the
    // time from the key's last write to its end, on the test clock, less the seconds this test
    // has taken so far.
    constexpr long long thursdayNoon = startTime, fridayNoon = startTime + 86400;
    struct Expiry {
        const char* key;
        long long writtenAt, endsAt;
    };
    const Expiry expiries[] = {
        {"stk:verified:{day:2026-12-24}", thursdayNoon, 1798243200},  // 26 December 00:00
        {"stk:verified:{day:2026-12-25}", fridayNoon, 1798329600},    // 27 December
        {"stk:verified:{week:2026-W52}", fridayNoon, 1798502400},     // Tuesday 29 December
    };
    redis::Connection redis({"127.0.0.1", redis_.port()});
    for (const Expiry& e : expiries) {
        const long long left = redis.command({"TTL", e.key}).integer;
        EXPECT_LE(left, e.endsAt - e.writtenAt) << e.key;
        EXPECT_GE(left, e.endsAt - e.writtenAt - 60) << e.key;
    }
    EXPECT_EQ(redis.command({"TTL", "stk:verified:{all}"}).integer, -1);
}

TEST_F(ScoresTest, AResentSubmissionIsIgnoredEvenWithOtherPoints) {
    const Player ann = registerPlayer("Ann"), bo = registerPlayer("Bo");
    ASSERT_EQ(submit(bo, "bo-round-1", 50)->status, 200);
    ASSERT_EQ(submit(ann, "0b5e3a52-6d7c-4c3e-9f51-2f5a1c9d8e70", 40)->status, 200);
    const auto before = storedData();

    // The answer was lost, the outbox sends again; a tampered resend changes nothing either.
    for (long long points : {40, 99}) {
        auto again = submit(ann, "0b5e3a52-6d7c-4c3e-9f51-2f5a1c9d8e70", points);
        ASSERT_EQ(again->status, 200);
        EXPECT_EQ(parse(again), json::parse(R"({"duplicate":true,"pending":false,"ranks":{"all-time":2,"week":2,"day":2}})"));
    }
    EXPECT_EQ(storedData(), before);

    // A resend on a later day lands on no new day board.
    advanceDays(1);
    EXPECT_EQ(parse(submit(ann, "0b5e3a52-6d7c-4c3e-9f51-2f5a1c9d8e70", 40))["ranks"]["day"], nullptr);
    EXPECT_EQ(parse(get("/v1/boards/day/top"))["entries"], json::array());
}

TEST_F(ScoresTest, ABoardWrittenBeforeNamesWereKeptBesideItStillShowsThem) {
    // A board and a player's record as an earlier version of the service left them.
    redis::Connection redis({"127.0.0.1", redis_.port()});
    redis.command({"HSET", "stk:player:{0123456789abcdef}", "name", "Old Timer", "token", std::string(64, '0')});
    redis.command({"ZADD", "stk:verified:{all}", std::to_string(scores::boardValue(50, {})), "0123456789abcdef"});
    const Player bo = registerPlayer("Bo");
    ASSERT_EQ(submit(bo, "bo-round-1", 70)->status, 200);

    EXPECT_EQ(parse(get("/v1/boards/all-time/top"))["entries"], json::parse(R"([
        {"rank":1,"player":")" + bo.id + R"(","name":"Bo","points":70},
        {"rank":2,"player":"0123456789abcdef","name":"Old Timer","points":50}])"));
    EXPECT_EQ(redis.command({"HGET", "stk:names:{all}", "0123456789abcdef"}).text, "Old Timer");
    EXPECT_EQ(parse(get("/v1/boards/all-time/players/0123456789abcdef?around=1"))["entries"][0]["name"], "Bo");
}

// The game sends one round at a time and only its newest can come again, at any time later;
// the service keeps a player's eight newest submission ids in the player's record, not one key
// each for days.
TEST_F(ScoresTest, AResendIsKnownAmongThePlayersNewestEightWhateverItsAge) {
    const Player ann = registerPlayer("Ann");
    redis::Connection redis({"127.0.0.1", redis_.port()});
    const std::string record = "stk:player:{" + ann.id + "}";
    EXPECT_EQ(redis.command({"HLEN", record}).integer, 3) << "name, token and created, made in one step";
    EXPECT_EQ(redis.command({"HGET", record, "token"}).text, scores::tokenHash(ann.token));

    auto round = [](int i) { return "ann-round-" + std::to_string(100 + i); };
    for (int i = 0; i < 12; ++i) ASSERT_EQ(submit(ann, round(i), 10 + i)->status, 200);
    EXPECT_EQ(redis.command({"HLEN", record}).integer, 3 + 8);
    EXPECT_TRUE(redis.command({"KEYS", "stk:seen:*"}).elements.empty());

    advanceDays(10);
    for (int i : {11, 4}) {
        auto again = submit(ann, round(i), 10 + i);
        EXPECT_TRUE(parse(again)["duplicate"]) << round(i);
        EXPECT_EQ(parse(again)["ranks"]["day"], nullptr) << round(i) << " lands on no new day board";
    }
    EXPECT_FALSE(parse(submit(ann, round(3), 13))["duplicate"]) << "older than the newest eight: forgotten";

    // A score counted by an older service, which kept one key per submission id.
    redis.command({"SET", "stk:seen:{" + ann.id + "}:legacy-round", std::to_string(startTime) + " 77", "EX", "600"});
    auto legacy = submit(ann, "legacy-round", 5);
    EXPECT_TRUE(parse(legacy)["duplicate"]);
    EXPECT_EQ(parse(get("/v1/boards/all-time/players/" + ann.id))["points"], 21) << "a score counted unverified does not rank";
}

TEST_F(ScoresTest, ABoardsTopIsKeptForASecond) {
    const Player ann = registerPlayer("Ann"), bo = registerPlayer("Bo");
    ASSERT_EQ(submit(ann, "ann-round-1", 40)->status, 200);
    ASSERT_EQ(parse(get("/v1/boards/day/top"))["entries"].size(), 1u);

    // A score sent through another instance sharing the Redis: this one's top shows it a second later.
    redis::Connection redis({"127.0.0.1", redis_.port()});
    redis.pipeline({{"ZADD", "stk:verified:{day:2026-12-24}", std::to_string(scores::boardValue(60, {})), "0123456789abcdef"},
                    {"HSET", "stk:names:{day:2026-12-24}", "0123456789abcdef", "Cy"}});
    EXPECT_EQ(parse(get("/v1/boards/day/top?count=5"))["entries"].size(), 1u);
    now_ += 1;
    EXPECT_EQ(parse(get("/v1/boards/day/top?count=5"))["entries"][0]["name"], "Cy");

    // A verified score shows within a second too, at once in the player's own standing; a count
    // below the kept depth is a slice of it.
    ASSERT_EQ(submit(bo, "bo-round-1", 75)->status, 200);
    EXPECT_EQ(ranksOf(bo)["day"], 1);
    now_ += 1;
    const json top = parse(get("/v1/boards/day/top?count=5"));
    ASSERT_EQ(top["entries"].size(), 3u);
    EXPECT_EQ(top["entries"][0]["name"], "Bo");
    EXPECT_EQ(parse(get("/v1/boards/day/top?count=2"))["entries"].size(), 2u);
}

class CorsTest : public ScoresTest {
protected:
    CorsTest() { config_.corsOrigins = {"https://play.example.com", "http://localhost:8000"}; }

    httplib::Result from(const std::string& origin, const std::string& method, const std::string& path, const std::string& body = "",
                         httplib::Headers headers = {}) {
        headers.emplace("Origin", origin);
        if (method == "OPTIONS") return client_->Options(path.c_str(), headers);
        if (method == "GET") return client_->Get(path.c_str(), headers);
        return client_->Post(path.c_str(), headers, body, "application/json");
    }
};

TEST_F(CorsTest, PagesOfTheConfiguredOriginsMayRegisterSubmitAndReadAndNoOthers) {
    const std::string game = "https://play.example.com";
    // The browser's preflight, then the registration and the score it allows.
    auto preflight = from(game, "OPTIONS", "/v1/scores", "",
                          {{"Access-Control-Request-Method", "POST"}, {"Access-Control-Request-Headers", "authorization,content-type"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), game);
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);

    auto registered = from(game, "POST", "/v1/players", R"({"name":"Ann"})");
    ASSERT_EQ(registered->status, 201);
    EXPECT_EQ(registered->get_header_value("Access-Control-Allow-Origin"), game);
    const Player ann{parse(registered)["player"], parse(registered)["token"]};
    auto submitted = from(game, "POST", "/v1/scores", submission(ann, "ann-web-1", 30).dump(), {{"Authorization", "Bearer " + ann.token}});
    ASSERT_EQ(submitted->status, 200);
    EXPECT_EQ(submitted->get_header_value("Access-Control-Allow-Origin"), game);
    EXPECT_EQ(from("http://localhost:8000", "GET", "/v1/boards/day/top")->get_header_value("Access-Control-Allow-Origin"),
              "http://localhost:8000");
    // A refusal is readable by the page too, with when to try again.
    auto tooLarge = from(game, "POST", "/v1/players", std::string(scores::maxBodyBytes + 1, ' '));
    EXPECT_EQ(tooLarge->status, 413);
    EXPECT_EQ(tooLarge->get_header_value("Access-Control-Allow-Origin"), game);

    // Another origin, or one that only starts like ours, is not allowed.
    for (const std::string other : {"https://evil.example", "https://play.example.com.evil.example", "null"}) {
        auto refused = from(other, "OPTIONS", "/v1/scores", "", {{"Access-Control-Request-Method", "POST"}});
        EXPECT_EQ(refused->status, 403) << other;
        EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin")) << other;
        auto read = from(other, "GET", "/v1/boards/day/top");
        EXPECT_EQ(read->status, 200) << other;
        EXPECT_FALSE(read->has_header("Access-Control-Allow-Origin")) << other;
        EXPECT_EQ(read->get_header_value("Vary"), "Origin") << other;
    }
}

TEST_F(ScoresTest, NamesAreKeptAsSent) {
    const Player p = registerPlayer("Mo-mo_2 x");
    ASSERT_EQ(submit(p, "round-0001", 3)->status, 200);
    EXPECT_EQ(parse(get("/v1/boards/all-time/top"))["entries"][0]["name"], "Mo-mo_2 x");
}

}  // namespace
}  // namespace scores_testing
