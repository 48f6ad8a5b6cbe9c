// Redis memory of the scores service's data at scale: a million players register and send a
// round each, then a tenth of them send 7 more (filling the 8 submission ids a record keeps)
// and 10 more after that; Redis's used_memory is read after each step. Everything goes
// through the service's own store into a redis-server on loopback, with no HTTP in between.
//
//   bench_scores_memory [--players N]     (default 1000000; takes a few minutes)
//   bench_scores_memory --help            prints that and fills nothing
#include "server/redis/pool.h"
#include "server/scores/store.h"
#include "tests/support/redis_server.h"
#include "tests/support/temp_folder.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int threadCount = 16;
constexpr const char* kUsage = "usage: bench_scores_memory [--players N]\n";

long long usedMemory(redis::Connection& redis) {
    const std::string info = redis.command({"INFO", "memory"}).text;
    const size_t at = info.find("used_memory:");
    return at == std::string::npos ? 0 : std::atoll(info.c_str() + at + 12);
}

// Runs `work(index)` for every index in [0, count) on the threads; false if any threw.
template <typename Work>
bool onThreads(long long count, Work work) {
    std::atomic<long long> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&] {
            for (long long i; ok && (i = next++) < count;) {
                try {
                    work(i);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "bench_scores_memory: %s\n", e.what());
                    ok = false;
                }
            }
        });
    for (std::thread& t : threads) t.join();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    long long players = 1'000'000;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "--players" && std::atoll(args[1].c_str()) >= 10) {
        players = std::atoll(args[1].c_str());
    } else if (!args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    testing_support::TempFolder folder;
    testing_support::RedisServer server(folder.path());
    if (!server.start()) {
        std::fprintf(stderr, "bench_scores_memory: redis-server did not start:\n%s", server.log().c_str());
        return 1;
    }
    redis::Settings settings;
    settings.port = server.port();
    settings.timeout = std::chrono::milliseconds(5000);
    redis::Pool pool(settings);
    scores::Store store(pool, [] { return scores::Clock::now(); });
    redis::Connection redis({"127.0.0.1", server.port()});
    const long long empty = usedMemory(redis);

    std::vector<std::string> ids(static_cast<size_t>(players));
    // A round's submission id as the game makes one (32 hex digits) and points as play gives.
    auto send = [&](long long player, long long round) {
        char id[40];
        std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(player), static_cast<unsigned long long>(round));
        const long long items = 20 + (player * 7 + round * 13) % 80;
        store.submit({ids[static_cast<size_t>(player)], id, items * 2, items, static_cast<double>(items)});
    };
    const auto started = std::chrono::steady_clock::now();
    if (!onThreads(players, [&](long long p) {
            ids[static_cast<size_t>(p)] = store.registerPlayer("Player " + std::to_string(p)).id;
            send(p, 0);
        }))
        return 1;
    const long long afterOne = usedMemory(redis);
    const long long some = players / 10;
    if (!onThreads(some * 7, [&](long long i) { send(i % some, 1 + i / some); })) return 1;
    const long long afterEight = usedMemory(redis);
    if (!onThreads(some * 10, [&](long long i) { send(i % some, 8 + i / some); })) return 1;
    const long long afterEighteen = usedMemory(redis);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("scores memory: %lld players, one round each, then %lld of them 7 and 10 rounds more (%.0f s)\n", players, some, seconds);
    std::printf("  a player with one round (record, 3 boards and their names): %.0f bytes\n",
                static_cast<double>(afterOne - empty) / static_cast<double>(players));
    std::printf("  each of rounds 2 to 8 (one more submission id kept):          %.1f bytes\n",
                static_cast<double>(afterEight - afterOne) / static_cast<double>(some * 7));
    std::printf("  each round after the 8th (the oldest id forgotten):            %.1f bytes\n",
                static_cast<double>(afterEighteen - afterEight) / static_cast<double>(some * 10));
    std::printf("  used_memory: empty %lld, after one round %lld, after 8 %lld, after 18 %lld\n", empty, afterOne, afterEight,
                afterEighteen);
    server.stop();
    return 0;
}
