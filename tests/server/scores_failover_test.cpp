// The scores service on a Redis primary, two replicas and three Sentinels: the primary is killed
// under load, writes come back once a replica is primary (the other one acknowledging them),
// and every registration and score the service acknowledged is on the new primary. (With one
// replica, writes wait until the old primary is back as a replica: bench_scores_failover.)
#include "server/scores/tokens.h"
#include "server/scores/verification.h"
#include "tests/server/scores_fixture.h"
#include "tests/support/redis_sentinels.h"

#include <mutex>

namespace scores_testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

class FailoverTest : public ScoresTest {
protected:
    FailoverTest() {
        config_.limits = {
            .submissionsPerPlayerPerMinute = 1'000'000, .postsPerAddressPerMinute = 1'000'000, .registrationsPerAddressPerHour = 1'000'000};
    }
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(sentinels_.start(why)) << why;
        startService();
    }
    redis::Settings redisSettings() override {
        redis::Settings settings;
        settings.sentinels = sentinels_.sentinels();
        settings.sentinelMaster = testing_support::RedisSentinels::masterName;
        return settings;
    }
    testing_support::RedisSentinels sentinels_{folder_.path(), 2};
};

TEST_F(FailoverTest, AKilledPrimaryLosesNothingAcknowledgedAndWritesComeBack) {
    struct Acknowledged {
        Player player;
        long long best = -1;
    };
    std::mutex mutex;
    std::vector<Acknowledged> acknowledged;
    std::atomic<bool> done{false};
    std::atomic<long long> writesAfterKill{0};
    std::atomic<bool> killed{false};
    SteadyClock::time_point killedAt, backAt;
    std::thread load([&] {
        httplib::Client client("127.0.0.1", service_->port());
        for (long long n = 0; !done; ++n) {
            bool ok = false;
            auto reg = client.Post("/v1/players", json{{"name", "Player " + std::to_string(n)}}.dump(), "application/json");
            if (reg && reg->status == 201) {
                const json body = json::parse(reg->body);
                const Player player{body["player"], body["token"]};
                const long long points = 10 + n;
                auto sent = client.Post("/v1/scores", {{"Authorization", "Bearer " + player.token}},
                                        submission(player, "round-number-" + std::to_string(n), points).dump(), "application/json");
                std::lock_guard lock(mutex);
                acknowledged.push_back({player, sent && sent->status == 200 ? points : -1});
                ok = sent && sent->status == 200;
            }
            if (ok && killed && writesAfterKill++ == 0) backAt = SteadyClock::now();
            if (!ok) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    while (writesAfterKill == 0 && [&] {
        std::lock_guard lock(mutex);
        return acknowledged.size() < 20;
    }())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const int oldPrimary = sentinels_.primary().port();
    killedAt = SteadyClock::now();
    sentinels_.primary().kill();
    killed = true;
    for (int i = 0; i < 2000 && writesAfterKill < 20; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    done = true;
    load.join();
    ASSERT_GE(writesAfterKill, 20) << "writes never came back after the failover";
    std::fprintf(stderr, "failover: writes answered again %.0f ms after the primary was killed\n",
                 std::chrono::duration<double, std::milli>(backAt - killedAt).count());

    const int newPrimary = sentinels_.namedPrimaryPort();
    ASSERT_NE(newPrimary, oldPrimary);
    // Every acknowledged score waits on the new primary, and is verified from it.
    verifyQueued();
    redis::Connection redis({"127.0.0.1", newPrimary});
    long long lost = 0, scores = 0;
    for (const Acknowledged& a : acknowledged) {
        if (redis.command({"HGET", scores::playerKey(a.player.id), "token"}).text != scores::tokenHash(a.player.token)) ++lost;
        if (a.best < 0) continue;
        ++scores;
        const redis::Reply kept = redis.command({"ZSCORE", scores::boardKey(scores::Board::allTime, {}), a.player.id});
        if (kept.isNil() || scores::pointsOfBoardValue(kept.text) != a.best) ++lost;
    }
    EXPECT_EQ(lost, 0) << "of " << acknowledged.size() << " registrations and " << scores << " scores acknowledged";

    // With no replica left to acknowledge them, writes are refused rather than promised; reads go on.
    for (size_t i = 0; i < 2; ++i)
        if (sentinels_.replica(i).port() != newPrimary) sentinels_.replica(i).kill();
    const Player last = acknowledged.back().player;
    EXPECT_EQ(submit(last, "unacknowledged-round", 5)->status, 503);
    EXPECT_EQ(post("/v1/players", R"({"name":"Nobody"})")->status, 503);
    EXPECT_EQ(get("/v1/boards/all-time/top")->status, 200);
    EXPECT_EQ(get("/v1/health")->status, 200);
}

// A planned switch (SENTINEL FAILOVER) leaves the old primary running, and it becomes a
// replica: writes the service still sends it are refused READONLY and go on, in the same
// request, to the primary the Sentinels name now.
TEST_F(FailoverTest, WritesFollowAPrimaryThatBecameAReplica) {
    const Player ann = registerPlayer("Ann");
    ASSERT_EQ(submit(ann, "before-switch", 10)->status, 200);
    const int oldPrimary = sentinels_.primary().port();
    redis::Connection sentinel(sentinels_.sentinels().front());
    sentinel.command({"SENTINEL", "FAILOVER", testing_support::RedisSentinels::masterName});
    for (int i = 0; i < 500 && sentinels_.namedPrimaryPort() == oldPrimary; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int newPrimary = sentinels_.namedPrimaryPort();
    ASSERT_NE(newPrimary, oldPrimary);
    // What the Sentinels do to the old primary some seconds later, done now.
    redis::Connection old({"127.0.0.1", oldPrimary});
    old.command({"REPLICAOF", "127.0.0.1", std::to_string(newPrimary)});
    redis::Connection now({"127.0.0.1", newPrimary});
    for (int i = 0; i < 500 && now.command({"INFO", "replication"}).text.find("state=online") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    EXPECT_EQ(submit(ann, "after-switch", 20)->status, 200) << "the first write after the switch";
    EXPECT_EQ(scores::pointsOfBoardValue(now.command({"ZSCORE", scores::boardKey(scores::Board::allTime, {}), ann.id}).text), 20);
}

}  // namespace
}  // namespace scores_testing
