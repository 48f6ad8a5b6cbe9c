// What the scores service refuses: every bad body, a wrong token, too many requests, and a
// Redis that goes away. A refusal is a clear 4xx (or 503) and changes no stored data.
#include "tests/server/scores_fixture.h"

namespace scores_testing {
namespace {

// Sends the service requests it must turn away and checks the status, the error text and, where it
// matters, that the stored data is the same as before. Bad input is listed in tables of these
// records, each with a label for failure messages and a part of the expected error. Later tests
// use up small rate limits and move the fixture's clock to open the next window. The last ones
// break Redis by permission, by stopping it or by making it return errors, then check that normal
// requests work again.
struct BadRequest {
    const char* what;
    std::string body;
    int status;
    const char* errorPart;
};

TEST_F(ScoresTest, BadBodiesGetA4xxAndChangeNothing) {
    const Player ann = registerPlayer("Ann");
    ASSERT_EQ(submit(ann, "ann-first", 10)->status, 200);
    // Taken after one accepted score, so the comparison at the end would also show a change to an
    // existing player or board.
    const auto before = storedData();

    // The base submission is valid: 20 points, 10 items, 60 seconds. Replacing one member leaves
    // that member as the reason for the refusal.
    auto with = [&](const char* member, json value) {
        json body = submission(ann, "ann-second", 20, 10, 60);
        body[member] = std::move(value);
        return body.dump();
    };
    auto without = [&](const char* member) {
        json body = submission(ann, "ann-second", 20, 10, 60);
        body.erase(member);
        return body.dump();
    };
    // With 10 items the points must lie between 10 and 50, so 9 and 51 sit just outside. The 1e30
    // row is written as raw text to put a number beyond 64 bits on the wire.
    const BadRequest submissions[] = {
        {"over the body's limit", with("submission", std::string(scores::maxBodyBytes, 'a')), 413, "larger than"},
        {"not JSON", "{\"player\": ", 400, "not valid JSON"},
        {"not an object", "[1, 2]", 400, "JSON object"},
        {"points as text", with("points", "20"), 400, "\"points\""},
        {"points as a fraction", with("points", 20.5), 400, "\"points\""},
        {"negative points", with("points", -5), 400, "\"points\""},
        {"points beyond 64 bits", R"({"player":")" + ann.id + R"(","submission":"ann-second","points":1e30,"items":1,"seconds":1})", 400,
         "\"points\""},
        {"no items", without("items"), 400, "\"items\""},
        {"no seconds", without("seconds"), 400, "\"seconds\""},
        {"negative seconds", with("seconds", -1), 400, "\"seconds\""},
        {"over a day", with("seconds", 100000), 400, "\"seconds\""},
        {"more than 5 points an item", with("points", 51), 400, "5 times"},
        {"fewer points than items", with("points", 9), 400, "5 times"},
        {"items faster than they fall", submission(ann, "ann-second", 100, 100, 10).dump(), 400, "too many \"items\""},
        {"player not an id", with("player", "../../etc"), 400, "player id"},
        {"player as a number", with("player", 12), 400, "\"player\""},
        {"submission id too short", with("submission", "abc"), 400, "8 to 64"},
        {"submission id with a space", with("submission", "abc defgh"), 400, "8 to 64"},
        {"no replay", without("replay"), 400, "\"replay\""},
        {"a replay not in base64", with("replay", "not base64!"), 400, "\"replay\""},
        {"an empty replay", with("replay", ""), 400, "\"replay\""},
        {"a replay over 64 KiB", with("replay", base64(std::string(scores::maxReplayBytes + 1, 'r'))), 400, "\"replay\""},
    };
    for (const BadRequest& bad : submissions) {
        // Ann's true token goes with each body, so a refusal comes from the body and not from
        // authentication.
        auto res = post("/v1/scores", bad.body, ann.token);
        ASSERT_TRUE(res) << bad.what;
        EXPECT_EQ(res->status, bad.status) << bad.what << ": " << res->body;
        EXPECT_NE(parse(res)["error"].get<std::string>().find(bad.errorPart), std::string::npos) << bad.what << ": " << res->body;
    }

    const BadRequest registrations[] = {
        {"one letter", R"({"name":"A"})", 400, "2 to 20"},          {"21 letters", R"({"name":"abcdefghijklmnopqrstu"})", 400, "2 to 20"},
        {"markup", R"({"name":"<size=999>"})", 400, "2 to 20"},     {"leading space", R"({"name":" Ann"})", 400, "2 to 20"},
        {"non-ASCII", R"({"name":"Zoë"})", 400, "2 to 20"},         {"a control character", R"({"name":"A\u0000nn"})", 400, "2 to 20"},
        {"name as a list", R"({"name":["Ann"]})", 400, "\"name\""}, {"no name", R"({})", 400, "\"name\""},
    };
    for (const BadRequest& bad : registrations) {
        auto res = post("/v1/players", bad.body);
        ASSERT_TRUE(res) << bad.what;
        EXPECT_EQ(res->status, bad.status) << bad.what << ": " << res->body;
        EXPECT_NE(parse(res)["error"].get<std::string>().find(bad.errorPart), std::string::npos) << bad.what << ": " << res->body;
    }

    // A malformed id or number gives 400; a well-formed id that no player has gives 404, as an
    // unknown board or path does. Counts 0 and 101 are the nearest values outside 1 to 100.
    const std::pair<std::string, int> reads[] = {
        {"/v1/boards/year/top", 404},
        {"/v1/boards/day/top?count=0", 400},
        {"/v1/boards/day/top?count=101", 400},
        {"/v1/boards/day/top?count=ten", 400},
        {"/v1/boards/day/players/" + ann.id + "?around=11", 400},
        {"/v1/boards/day/players/NOT-AN-ID", 400},
        {"/v1/boards/day/players/0123456789abcdef", 404},
        {"/v1/nothing", 404},
    };
    for (const auto& [path, status] : reads) {
        auto res = get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, status) << path;
        EXPECT_TRUE(parse(res).contains("error")) << path << ": " << res->body;
    }
    // One comparison covers the three tables, so it must stay after the last of them.
    EXPECT_EQ(storedData(), before);
}

TEST_F(ScoresTest, AWrongTokenIsRefusedAndUsesNoneOfThePlayersAllowance) {
    const Player ann = registerPlayer("Ann"), bo = registerPlayer("Bo");
    ASSERT_EQ(submit(ann, "ann-first", 10)->status, 200);
    const auto before = storedData();

    // The changed digit becomes \"b\" if it was \"a\" and \"a\" otherwise, so the token differs
    // from the real one whatever it starts with.
    const std::pair<const char*, std::string> tokens[] = {
        {"no token", ""},
        {"another player's token", bo.token},
        {"one digit changed", std::string(ann.token).replace(0, 1, ann.token[0] == 'a' ? "b" : "a")},
        {"a prefix", ann.token.substr(0, 10)},
    };
    for (int round = 0; round < 10; ++round) {
        for (const auto& [what, token] : tokens) {
            // The claim of 500 points for 100 items keeps within five points an item, which leaves
            // the token as the ground for refusal.
            auto res = post("/v1/scores", submission(ann, "forged-" + std::to_string(round), 500, 100).dump(), token);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 401) << what;
            EXPECT_TRUE(parse(res).contains("error")) << what;
        }
    }
    // An unknown player is refused the same way.
    EXPECT_EQ(post("/v1/scores", submission({"0123456789abcdef", ""}, "ghost-round-1", 5).dump(), ann.token)->status, 401);
    EXPECT_EQ(storedData(), before);
    // Forty forged requests later, Ann still sends her own score.
    EXPECT_EQ(submit(ann, "ann-second", 20)->status, 200);
}

// Lowers the limits so that a few requests reach them. The constructor runs before SetUp and the
// test body, so they are set before a test sends anything.
class RateLimitTest : public ScoresTest {
protected:
    RateLimitTest() {
        config_.limits = {.submissionsPerPlayerPerMinute = 3,
                          .postsPerAddressPerMinute = 8,
                          .registrationsPerAddressPerHour = 2,
                          .readsPerAddressPerMinute = 4};
    }
};

TEST_F(RateLimitTest, PlayersAndAddressesAreHeldToTheirAllowanceUntilTheWindowEnds) {
    // These two registrations use up the address's allowance for the hour, so the next one is
    // refused.
    const Player ann = registerPlayer("Ann"), bo = registerPlayer("Bo");
    // Registrations: two an hour from one address.
    auto third = post("/v1/players", R"({"name":"Cy"})");
    EXPECT_EQ(third->status, 429);
    EXPECT_FALSE(third->get_header_value("Retry-After").empty());

    // A player: three scores a minute.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(submit(ann, "ann-round-" + std::to_string(i), 10 + i)->status, 200);
    // The score of 99 would beat the earlier ones, so the standing read below would show it if it
    // had been stored.
    auto fourth = submit(ann, "ann-round-3", 99);
    ASSERT_EQ(fourth->status, 429);
    EXPECT_NE(parse(fourth)["error"].get<std::string>().find("this player"), std::string::npos);
    // 12:00:00 plus the calls so far: the minute's window ends 60 s after its start.
    EXPECT_EQ(fourth->get_header_value("Retry-After"), "60");
    // The best of 10, 11 and 12 stands; the refused 99 left no trace.
    EXPECT_EQ(parse(get("/v1/boards/all-time/players/" + ann.id))["points"], 12);

    // The address: eight posts a minute in all, refused ones counted (3 registrations and 4 of
    // Ann's so far).
    EXPECT_EQ(submit(bo, "bo-round-0", 5)->status, 200);
    // Bo has sent only one score before this, well under her own three, so it must be the
    // address's limit that answers.
    auto ninth = submit(bo, "bo-round-1", 7);
    ASSERT_EQ(ninth->status, 429);
    EXPECT_NE(parse(ninth)["error"].get<std::string>().find("this address"), std::string::npos);

    // The next minute opens again.
    now_ += 60;
    // Both scores reuse the ids that got 429, so a client may send a refused score again
    // unchanged.
    EXPECT_EQ(submit(ann, "ann-round-3", 99)->status, 200);
    EXPECT_EQ(submit(bo, "bo-round-1", 7)->status, 200);
}

TEST_F(RateLimitTest, ReadsFromOneAddressAreHeldToTheirAllowanceButTheHealthCheckIsNot) {
    const Player ann = registerPlayer("Ann");
    ASSERT_EQ(submit(ann, "ann-round-0", 10)->status, 200);
    // Four reads over different boards and paths use up one shared allowance of four.
    const std::string reads[] = {"/v1/boards/all-time/top", "/v1/boards/day/top?count=100", "/v1/boards/week/players/" + ann.id,
                                 "/v1/boards/all-time/top?count=1"};
    for (const std::string& path : reads) EXPECT_EQ(get(path)->status, 200) << path;
    auto fifth = get("/v1/boards/all-time/top");
    ASSERT_EQ(fifth->status, 429);
    EXPECT_NE(parse(fifth)["error"].get<std::string>().find("too many reads"), std::string::npos);
    EXPECT_EQ(fifth->get_header_value("Retry-After"), "60");
    // A player's standing is refused as well as a board's top, so changing the path does not get a
    // new allowance.
    EXPECT_EQ(get("/v1/boards/week/players/" + ann.id)->status, 429);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(get("/v1/health")->status, 200);
    // Scores are still taken, and the next minute reads again.
    EXPECT_EQ(submit(ann, "ann-round-1", 20)->status, 200);
    now_ += 60;
    EXPECT_EQ(parse(get("/v1/boards/all-time/top"))["entries"][0]["points"], 20);
}

TEST_F(ScoresTest, ARegistrationRedisFailsHalfWayLeavesNothingAndItsRetryMakesOnePlayer) {
    // Redis refuses to write a hash's fields, after letting a registration claim its id.
    redis::Connection redis({"127.0.0.1", redis_.port()});
    // Only HSET is taken away, so the registration gets past its first write and fails at the
    // next.
    redis.command({"ACL", "SETUSER", "default", "-hset"});
    auto refused = post("/v1/players", R"({"name":"Ann"})");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    // An empty map means that the id claimed before the failure was taken back too.
    EXPECT_EQ(storedData(), (std::map<std::string, std::string>{}));

    redis.command({"ACL", "SETUSER", "default", "+hset"});
    json registered;
    // Stops at the first reply that names a player, so no more than one registration succeeds
    // here.
    for (int i = 0; i < 100 && !registered.contains("player"); ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        registered = parse(post("/v1/players", R"({"name":"Ann"})"));
    }
    ASSERT_TRUE(registered.contains("player")) << registered;
    const auto records = redis.command({"KEYS", "stk:player:*"}).elements;
    // A single record shows that neither the failed attempt nor a retry left a second player
    // behind.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "stk:player:{" + registered["player"].get<std::string>() + "}");
    EXPECT_EQ(redis.command({"HGET", records[0].text, "name"}).text, "Ann");
}

TEST_F(ScoresTest, RedisStoppedAndRestartedMidRun) {
    const Player ann = registerPlayer("Ann");
    ASSERT_EQ(submit(ann, "ann-before", 10)->status, 200);

    redis_.stop();
    const std::string requests[] = {"register", "submit", "top", "rank", "health"};
    for (const std::string& what : requests) {
        // Each kind of request is sent once, writes and reads alike, as each must report the
        // outage itself instead of hanging or dropping the connection.
        httplib::Result res = what == "register" ? post("/v1/players", R"({"name":"Bo"})")
                              : what == "submit" ? submit(ann, "ann-while-down", 20)
                              : what == "top"    ? get("/v1/boards/all-time/top")
                              : what == "rank"   ? get("/v1/boards/all-time/players/" + ann.id)
                                                 : get("/v1/health");
        ASSERT_TRUE(res) << what << ": the service must keep answering";
        EXPECT_EQ(res->status, 503) << what;
        // The outage answer asks for a retry after one second, unlike the rate limits, which give
        // the time left in the window.
        EXPECT_EQ(res->get_header_value("Retry-After"), "1") << what;
        EXPECT_TRUE(parse(res).contains("error")) << what;
    }

    // Redis comes back empty (no persistence here); the service reconnects by itself.
    ASSERT_TRUE(redis_.restart()) << redis_.log();
    json registered;
    // Up to 200 tries with 50 ms between them give the service about ten seconds to reconnect.
    for (int i = 0; i < 200 && !registered.contains("token"); ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        registered = parse(post("/v1/players", R"({"name":"Bo"})"));
    }
    ASSERT_TRUE(registered.contains("token")) << registered;
    // Ann's record went with the old data, so the check goes on with the player just registered.
    const Player bo{registered["player"], registered["token"]};
    EXPECT_EQ(submit(bo, "bo-after", 30)->status, 200);
    EXPECT_EQ(parse(get("/v1/boards/all-time/top"))["entries"][0]["name"], "Bo");
}

// A Redis restarted behind the service's back leaves it holding dead connections; one error
// reply is one request's trouble. Neither may turn away the requests that follow.
TEST_F(ScoresTest, ARestartOrAnErrorReplyCostsNoOtherRequest) {
    const Player ann = registerPlayer("Ann");
    ASSERT_EQ(submit(ann, "ann-before", 10)->status, 200);
    // No request is sent between the stop and the restart, so the service has had no failed call
    // to warn it that its connections are dead.
    redis_.stop();
    ASSERT_TRUE(redis_.restart()) << redis_.log();
    // There is no retry loop here on purpose: the very first request must succeed.
    EXPECT_EQ(get("/v1/health")->status, 200) << "the first request after a restart";
    const Player bo = registerPlayer("Bo");
    ASSERT_EQ(submit(bo, "bo-first", 10)->status, 200);

    redis::Connection redis({"127.0.0.1", redis_.port()});
    struct Fault {
        const char* what;
        // cause makes Redis return the error and mend undoes it; both go over the test's own
        // connection, not through the service.
        redis::Command cause, mend;
    };
    // A plain string under the board's key breaks sorted-set commands, a one-byte memory limit
    // makes Redis refuse writes that need memory, and a replica refuses writes from clients.
    // REPLICAOF NO ONE makes it a primary again and keeps its data.
    const Fault faults[] = {
        {"WRONGTYPE", {"SET", "stk:verified:{all}", "not a board"}, {"DEL", "stk:verified:{all}"}},
        {"OOM", {"CONFIG", "SET", "maxmemory", "1"}, {"CONFIG", "SET", "maxmemory", "0"}},
        {"READONLY", {"REPLICAOF", "127.0.0.1", std::to_string(testing_support::freeLoopbackPort())}, {"REPLICAOF", "NO", "ONE"}},
    };
    int round = 0;
    for (const Fault& fault : faults) {
        redis.command(fault.cause);
        auto refused = submit(bo, "bo-refused-" + std::to_string(round), 20);
        ASSERT_TRUE(refused) << fault.what;
        EXPECT_EQ(refused->status, 503) << fault.what;
        // Asked while the fault is still in place: an error reply proves that Redis answers, so
        // health must not report it as gone.
        EXPECT_EQ(get("/v1/health")->status, 200) << fault.what << ": health right after the error";
        redis.command(fault.mend);
        // The round number goes up only here, so the refused and the accepted score of one fault
        // share it, as in bo-refused-0 and bo-after-0, and no id is used twice.
        EXPECT_EQ(submit(bo, "bo-after-" + std::to_string(round++), 20)->status, 200) << fault.what << ": a score right after";
    }
}

}  // namespace
}  // namespace scores_testing
