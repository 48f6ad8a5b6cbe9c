// The scores service (the real program) through a Redis Sentinel failover on loopback: 8
// clients register players and send scores as fast as answers come; the primary is killed;
// the outage is the time from the kill to the first write answered again, and every
// registration and score acknowledged is looked for on the new primary afterwards (lost: the
// count missing, which must be 0: exit status 1 otherwise). Run with two replicas (writes come
// back once a replica is primary), then with one (the killed primary is started again a second
// later, as its service manager would, and writes wait until the Sentinels make it a replica).
//
//   bench_scores_failover          (about half a minute)
//   bench_scores_failover --help   prints that and runs nothing
#include "server/scores/boards.h"
#include "server/scores/tokens.h"
#include "server/scores/verification.h"
#include "tests/support/redis_sentinels.h"
#include "tests/support/temp_folder.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

constexpr int clientCount = 8;

struct Acknowledged {
    std::string player, token;
    long long points = -1;  // the score acknowledged, if any
    long long round = 0;    // its submission's number
};

bool runOnce(int replicas) {
    testing_support::TempFolder folder;
    testing_support::RedisSentinels redis(folder.path(), replicas);
    std::string why;
    if (!redis.start(why)) {
        std::fprintf(stderr, "bench_scores_failover: %s\n", why.c_str());
        return false;
    }
    std::string sentinels;
    for (const redis::Endpoint& s : redis.sentinels()) sentinels += (sentinels.empty() ? "" : ",") + s.address();
    const int port = testing_support::freeLoopbackPort();
    testing_support::ChildProcess service;
    if (!service.start({STACKORAMA_SCORES_PROGRAM, "--listen", "127.0.0.1:" + std::to_string(port), "--sentinel", sentinels,
                        "--sentinel-master", testing_support::RedisSentinels::masterName, "--player-limit", "1000000", "--address-limit",
                        "1000000000", "--register-limit", "1000000"},
                       (folder.path() / "service.log").string()) ||
        !service.waitForPort(port)) {
        std::fprintf(stderr, "bench_scores_failover: the service did not start\n");
        return false;
    }

    std::mutex mutex;
    std::vector<Acknowledged> acknowledged;
    std::atomic<bool> done{false}, killed{false};
    std::atomic<long long> writesAfterKill{0}, refused{0};
    SteadyClock::time_point killedAt, backAt;
    std::vector<std::thread> clients;
    for (int c = 0; c < clientCount; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            for (long long n = 0; !done; ++n) {
                bool ok = false;
                auto reg = client.Post("/v1/players", json{{"name", "Player " + std::to_string(c)}}.dump(), "application/json");
                if (reg && reg->status == 201) {
                    const json body = json::parse(reg->body);
                    Acknowledged a{body["player"], body["token"], -1, n};
                    const long long points = 10 + n % 100;
                    const json score{{"player", a.player}, {"submission", "failover-round-" + std::to_string(n)},
                                     {"points", points},   {"items", points},
                                     {"seconds", 60},      {"replay", "cmVwbGF5"}};
                    auto sent = client.Post("/v1/scores", {{"Authorization", "Bearer " + a.token}}, score.dump(), "application/json");
                    ok = sent && sent->status == 200;
                    if (ok) a.points = points;
                    std::lock_guard lock(mutex);
                    acknowledged.push_back(std::move(a));
                    if (ok && killed && writesAfterKill++ == 0) backAt = SteadyClock::now();
                }
                if (!ok) {
                    ++refused;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
        });

    std::this_thread::sleep_for(std::chrono::seconds(2));
    const int oldPrimary = redis.primary().port();
    {
        std::lock_guard lock(mutex);
        killedAt = SteadyClock::now();
        killed = true;
    }
    redis.primary().kill();
    bool restarted = replicas > 1;
    const SteadyClock::time_point giveUp = killedAt + std::chrono::seconds(60);
    while (SteadyClock::now() < giveUp && writesAfterKill < 100) {
        if (!restarted && SteadyClock::now() > killedAt + std::chrono::seconds(1)) restarted = redis.primary().restart();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    done = true;
    for (std::thread& t : clients) t.join();
    service.stop();

    const int newPrimary = redis.namedPrimaryPort();
    long long lost = 0, scores = 0;
    redis::Connection primary({"127.0.0.1", newPrimary});
    for (const Acknowledged& a : acknowledged) {
        if (primary.command({"HGET", scores::playerKey(a.player), "token"}).text != scores::tokenHash(a.token)) ++lost;
        if (a.points < 0) continue;
        ++scores;
        // Acknowledged is kept for its verdict: the score waits for a verifier on the new primary.
        const std::string submission = "failover-round-" + std::to_string(a.round);
        if (primary.command({"HEXISTS", scores::pendingKey(a.player), submission}).integer != 1) ++lost;
    }
    const bool back = writesAfterKill > 0;
    std::printf("  %d replica%s: %s; %zu registrations and %lld scores acknowledged, %lld lost; %lld attempts refused (503)\n", replicas,
                replicas == 1 ? ", the old primary restarted after 1 s" : "s",
                back ? ("writes answered again " +
                        std::to_string(static_cast<long long>(std::chrono::duration<double, std::milli>(backAt - killedAt).count())) +
                        " ms after the primary was killed")
                           .c_str()
                     : "writes never came back",
                acknowledged.size(), scores, lost, refused.load());
    return back && lost == 0 && newPrimary != oldPrimary;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 1) {
        std::fputs("usage: bench_scores_failover\n", std::string(argv[1]) == "--help" ? stdout : stderr);
        return std::string(argv[1]) == "--help" ? 0 : 2;
    }
    std::printf("scores service through a Sentinel failover (down-after 300 ms), %d clients registering and scoring\n", clientCount);
    bool ok = true;
    for (int replicas : {2, 1}) ok = runOnce(replicas) && ok;
    std::printf("%s\n", ok ? "nothing acknowledged was lost" : "FAILED: writes did not come back, or acknowledged writes were lost");
    return ok ? 0 : 1;
}
