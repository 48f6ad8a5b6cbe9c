// The scores service on a real three-primary Redis Cluster, given one node's address: it finds
// the slots itself, keeps answering while slots move from node to node under load, and finds
// a failed primary's replica once it has taken over.
#include "server/redis/slots.h"
#include "server/scores/boards.h"
#include "server/scores/verification.h"
#include "tests/server/scores_fixture.h"
#include "tests/support/redis_cluster.h"

#include <mutex>
#include <set>

namespace scores_testing {
namespace {

class ClusterTest : public ScoresTest {
protected:
    ClusterTest() {
        config_.limits = {
            .submissionsPerPlayerPerMinute = 1'000'000, .postsPerAddressPerMinute = 1'000'000, .readsPerAddressPerMinute = 1'000'000};
    }
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(cluster_.start(why)) << why;
        startService();
    }
    // Any node will do: the second one, which serves none of the first slots.
    redis::Settings redisSettings() override {
        redis::Settings settings;
        settings.port = cluster_.port(1);
        return settings;
    }
    testing_support::RedisCluster cluster_{folder_.path()};
};

TEST_F(ClusterTest, EveryRequestIsServedAndKeptRightWhileSlotsMove) {
    std::vector<Player> players;
    for (int i = 0; i < 12; ++i) players.push_back(registerPlayer("Player " + std::to_string(i)));
    std::vector<long long> best(players.size());
    for (size_t i = 0; i < players.size(); ++i) {
        best[i] = 10 + static_cast<long long>(i);
        ASSERT_EQ(submit(players[i], "first-round-" + std::to_string(i), best[i])->status, 200);
    }
    const json top = parse(get("/v1/boards/all-time/top?count=3"));
    ASSERT_EQ(top["entries"].size(), 3u) << top;
    EXPECT_EQ(top["entries"][0]["name"], "Player 11");
    EXPECT_EQ(parse(get("/v1/boards/day/players/" + players[0].id))["rank"], 12);
    for (size_t i = 0; i < cluster_.size(); ++i)
        EXPECT_GT(cluster_.node(i).command({"DBSIZE"}).integer, 0) << "node " << i << " holds keys";

    // Scores and reads go on from another client while the slots move.
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::vector<std::string> failures;
    long long answered = 0;
    std::thread load([&] {
        httplib::Client client("127.0.0.1", service_->port());
        for (long long n = 0; !done; ++n) {
            const size_t p = static_cast<size_t>(n) % players.size();
            const long long points = 100 + n;
            auto sent = client.Post("/v1/scores", {{"Authorization", "Bearer " + players[p].token}},
                                    submission(players[p], "load-round-" + std::to_string(n), points).dump(), "application/json");
            auto read = client.Get("/v1/boards/all-time/top?count=5");
            std::lock_guard lock(mutex);
            if (sent && sent->status == 200) best[p] = points;
            for (const auto& res : {&sent, &read})
                if (!*res || (*res)->status != 200) failures.push_back(*res ? (*res)->body : httplib::to_string(res->error()));
            answered += 2;
        }
    });

    // The all-time board's slot first, with requests while its old node answers ASK for it.
    const int boardSlot = redis::slotOf(scores::boardKey(scores::Board::allTime, {}));
    cluster_.moveSlot(boardSlot, (cluster_.owner(boardSlot) + 1) % cluster_.size(), [&] {
        EXPECT_EQ(get("/v1/boards/all-time/top")->status, 200);
        EXPECT_EQ(submit(players[0], "while-migrating", 5)->status, 200);
    });
    // Then every other slot in use: players' records and rate counters, names, the period boards.
    std::set<int> slots;
    for (const std::string& key : {scores::boardKey(scores::Board::week, scores::Clock::time_point(std::chrono::seconds(now_.load()))),
                                   scores::boardKey(scores::Board::day, scores::Clock::time_point(std::chrono::seconds(now_.load()))),
                                   std::string("stk:rate:{addr:127.0.0.1}")})
        slots.insert(redis::slotOf(key));
    for (const Player& p : players) slots.insert(redis::slotOf(scores::playerKey(p.id)));
    slots.insert(redis::slotOf(scores::verifyStream));
    slots.erase(boardSlot);
    for (int slot : slots) cluster_.moveSlot(slot, (cluster_.owner(slot) + 1) % cluster_.size());
    done = true;
    load.join();

    EXPECT_GT(answered, 0);
    EXPECT_TRUE(failures.empty()) << failures.size() << " failed, the first: " << failures.front();
    verifyQueued();
    for (size_t i = 0; i < players.size(); ++i) EXPECT_EQ(parse(get("/v1/boards/all-time/players/" + players[i].id))["points"], best[i]);
}

// Each primary with a replica: a killed primary's slots come back once its replica takes over
// (the cluster judges a node failed after 2 s here), found by asking the cluster again.
class ClusterFailoverTest : public ScoresTest {
protected:
    ClusterFailoverTest() { config_.limits = {.submissionsPerPlayerPerMinute = 1'000'000, .postsPerAddressPerMinute = 1'000'000}; }
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(cluster_.start(why)) << why;
        startService();
    }
    redis::Settings redisSettings() override {
        redis::Settings settings;
        settings.port = cluster_.port(0);
        return settings;
    }
    testing_support::RedisCluster cluster_{folder_.path(), 1};
};

TEST_F(ClusterFailoverTest, AKilledPrimarysSlotsAreServedAgainByItsReplica) {
    const Player ann = registerPlayer("Ann");
    ASSERT_EQ(submit(ann, "before-the-kill", 10)->status, 200);
    const size_t victim = cluster_.owner(redis::slotOf(scores::boardKey(scores::Board::allTime, {})));
    ASSERT_LT(victim, cluster_.size());
    const auto killedAt = std::chrono::steady_clock::now();
    cluster_.server(victim).kill();

    int status = 0;
    for (int i = 0; i < 1500 && status != 200; ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        status = submit(ann, "after-the-kill-" + std::to_string(100 + i), 20)->status;
    }
    ASSERT_EQ(status, 200) << "the all-time board's slots never came back";
    std::fprintf(stderr, "cluster failover: writes answered again %.0f ms after the primary was killed\n",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - killedAt).count());
    EXPECT_EQ(parse(get("/v1/boards/all-time/players/" + ann.id))["points"], 20);
    EXPECT_NE(cluster_.owner(redis::slotOf(scores::boardKey(scores::Board::allTime, {}))), victim);
}

}  // namespace
}  // namespace scores_testing
