// Load test of stackorama-scores on loopback: 1,000 players send 100,000 scores, each with a
// replay, while verifier workers (in this process, with a stand-in re-play that costs nothing,
// so the figure is the queue's own cost) rank those that raise a best; then every player reads
// its all-time rank ten times; on one service instance and on two sharing one Redis. Every rank
// and best score read back is checked against an in-memory model of the board, so a lost or
// misranked score fails the run (exit status 1). Then, under hostile load
// (2,000 connections trickling a byte every 2 s, reopened whenever the service cuts them), the
// clients send 50,000 more scores while a load balancer's health check asks every 10 ms.
//
//   bench_scores_load [--instances 1|2|both] [--rate REQUESTS_PER_SECOND] [--clients 1-256] [--slow 0-10000]
//   bench_scores_load --help          prints that and runs nothing
//
// Without --rate, the clients send as fast as answers come back (the service's throughput);
// with it, each client keeps to its share of that rate and a latency counts from the moment
// its request was due, so a service that falls behind shows it. Everything runs on 127.0.0.1,
// is bounded in count, and gives up after five minutes.
#include "bench/tricklers.h"
#include "engine/core/percentile.h"
#include "server/verifier/verifier.h"
#include "tests/support/child_process.h"
#include "tests/support/redis_server.h"
#include "tests/support/temp_folder.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include <sys/resource.h>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int playerCount = 1000;
constexpr int scoresPerPlayer = 100;
constexpr int rankReadsPerPlayer = 10;
constexpr int hostileScores = 50000;
// Long enough that every slow connection has been cut at the service's deadline (10 s) and opened
// again before the measuring starts: the churn of a steady attack is part of the load.
constexpr auto hostileWarmUp = std::chrono::seconds(12);
constexpr int tricklersPerAddress = 20;  // under the service's default share of 64
constexpr auto timeLimit = std::chrono::minutes(5);
constexpr int verifierCount = 4;

struct Player {
    std::string id, token;
    long long best = -1;
};

struct Settings {
    std::vector<int> instanceCounts{1, 2};
    double rate = 0;  // requests a second in all; 0: as fast as possible
    int clients = 32;
    int slow = 2000;  // trickling connections in the hostile phase, over all instances
};

struct Phase {
    std::vector<double> latenciesMs;
    double seconds = 0;
    long long failures = 0;
};

// The replay sent with a score: the stand-in re-play below reads back what it claims.
std::string replayOf(long long points, long long items) {
    const std::string bytes = "bench replay " + std::to_string(points) + " " + std::to_string(items);
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    text.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()))));
    return text;
}

verifier::Replayed standInReplay(const std::string& replay) {
    long long points = 0, items = 0;
    if (std::sscanf(replay.c_str(), "bench replay %lld %lld", &points, &items) != 2) return {};
    return {verifier::Replayed::Kind::played, points, items, ""};
}

// Verifier workers on their own threads until stopped; counts the verdicts.
class Verifiers {
public:
    Verifiers(int port, int count) : pool_({.port = port, .timeout = std::chrono::milliseconds(3000)}) {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, i] {
                verifier::Verifier worker(pool_, {.consumer = "bench-" + std::to_string(i), .block = std::chrono::milliseconds(100)},
                                          standInReplay);
                while (!stop_) try {
                        if (worker.verifyNext() != verifier::Outcome::none) ++verdicts_;
                    } catch (const redis::Unavailable&) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    }
            });
    }
    ~Verifiers() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    // Waits until no score waits in the queue (or the deadline); false if one still does.
    bool drain(Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            if (pool_.command({"XLEN", scores::verifyStream}).integer == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    long long verdicts() const { return verdicts_; }

private:
    redis::Pool pool_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> verdicts_{0};
    std::vector<std::thread> threads_;
};

// True for an answer with the expected status; the first few others are described.
bool succeeded(const httplib::Result& res, int status) {
    if (res && res->status == status) return true;
    static std::atomic<int> described{0};
    if (described++ < 5)
        std::fprintf(stderr, "bench_scores_load: %s\n",
                     res ? ("status " + std::to_string(res->status) + ": " + res->body).c_str() : httplib::to_string(res.error()).c_str());
    return false;
}

void report(const char* what, int instances, Phase& phase) {
    const double count = static_cast<double>(phase.latenciesMs.size());
    std::printf("  %d instance%s %-6s %7.0f requests in %5.2f s = %6.0f/s   p50 %.2f ms   p99 %.2f ms   max %.1f ms   failures %lld\n",
                instances, instances == 1 ? ", " : "s,", what, count, phase.seconds, count / phase.seconds,
                engine::percentile(phase.latenciesMs, 50), engine::percentile(phase.latenciesMs, 99),
                engine::percentile(phase.latenciesMs, 100), phase.failures);
}

// Runs `work(client, index, services)` for every index in [0, total) spread over the clients,
// each client with one kept-alive connection per instance, paced when a rate is set.
template <typename Work>
Phase runPhase(const Settings& settings, const std::vector<int>& ports, long long total, const Clock::time_point deadline, Work work) {
    Phase phase;
    std::vector<std::vector<double>> latencies(static_cast<size_t>(settings.clients));
    std::atomic<long long> failures{0};
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < settings.clients; ++c) {
        threads.emplace_back([&, c] {
            std::vector<std::unique_ptr<httplib::Client>> connections;
            for (int port : ports) {
                connections.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
                connections.back()->set_keep_alive(true);
                connections.back()->set_tcp_nodelay(true);
            }
            const double interval = settings.rate > 0 ? settings.clients / settings.rate : 0;
            long long sent = 0;
            for (long long i = c; i < total && Clock::now() < deadline; i += settings.clients, ++sent) {
                Clock::time_point due = Clock::now();
                if (interval > 0) {
                    due = start +
                          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval * static_cast<double>(sent)));
                    std::this_thread::sleep_until(due);
                }
                httplib::Client& client = *connections[static_cast<size_t>(i) % connections.size()];
                if (!work(client, i)) ++failures;
                latencies[static_cast<size_t>(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
            }
        });
    }
    for (std::thread& t : threads) t.join();
    phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& l : latencies) phase.latenciesMs.insert(phase.latenciesMs.end(), l.begin(), l.end());
    phase.failures = failures + (total - static_cast<long long>(phase.latenciesMs.size()));
    return phase;
}

// The slow connections open, more scores sent and the health check asked every 10 ms; false
// when a health check or a score failed.
bool underHostileLoad(const Settings& settings, const std::vector<int>& ports, const std::vector<Player>& players,
                      const Clock::time_point deadline, int instances) {
    std::vector<std::unique_ptr<Tricklers>> tricklers;
    const int each = settings.slow / static_cast<int>(ports.size());
    for (int port : ports) tricklers.push_back(std::make_unique<Tricklers>(port, each, tricklersPerAddress));
    auto allOpen = [&] { return std::all_of(tricklers.begin(), tricklers.end(), [&](const auto& t) { return t->open() == each; }); };
    for (int i = 0; i < 200 && !allOpen(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!allOpen()) {
        std::fprintf(stderr, "bench_scores_load: the slow connections did not all open\n");
        return false;
    }
    std::this_thread::sleep_for(hostileWarmUp);

    std::atomic<bool> sending{true};
    Phase health;
    int fewestOpen = settings.slow;
    std::thread checker([&] {
        httplib::Client client("127.0.0.1", ports.front());
        client.set_keep_alive(true);
        client.set_read_timeout(std::chrono::seconds(5));
        while (sending) {
            const Clock::time_point start = Clock::now();
            if (!succeeded(client.Get("/v1/health"), 200)) ++health.failures;
            health.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            int open = 0;
            for (const auto& t : tricklers) open += t->open();
            fewestOpen = std::min(fewestOpen, open);
            std::this_thread::sleep_until(start + std::chrono::milliseconds(10));
        }
    });
    std::mt19937_64 random(20270105);
    std::vector<std::pair<long long, long long>> scores;
    for (int i = 0; i < hostileScores; ++i) {
        const long long items = std::uniform_int_distribution<long long>(1, 300)(random);
        scores.push_back({items, std::uniform_int_distribution<long long>(items, 5 * items)(random)});
    }
    Phase submits = runPhase(settings, ports, hostileScores, deadline, [&](httplib::Client& client, long long i) {
        const Player& player = players[static_cast<size_t>(i % playerCount)];
        const auto [items, points] = scores[static_cast<size_t>(i)];
        const json body{{"player", player.id}, {"submission", "hostile-score-" + std::to_string(i)},
                        {"points", points},    {"items", items},
                        {"seconds", items},    {"replay", replayOf(points, items)}};
        return succeeded(client.Post("/v1/scores", {{"Authorization", "Bearer " + player.token}}, body.dump(), "application/json"), 200);
    });
    sending = false;
    checker.join();
    health.seconds = submits.seconds;
    long long reopened = 0;
    for (const auto& t : tricklers) reopened += t->reopened();

    std::printf("  %d instance%s with %d slow connections open (never fewer than %d; %lld cut at their deadline and opened again):\n",
                instances, instances == 1 ? "," : "s,", settings.slow, fewestOpen, reopened);
    report("health", instances, health);
    report("submit", instances, submits);
    return health.failures == 0 && submits.failures == 0;
}

// One whole run against `instances` service instances on a fresh Redis. False on any failure.
bool runOnce(const Settings& settings, int instances, const std::filesystem::path& folder) {
    const Clock::time_point deadline = Clock::now() + timeLimit;
    testing_support::RedisServer redis(folder);
    if (!redis.start()) {
        std::fprintf(stderr, "bench_scores_load: redis-server did not start:\n%s", redis.log().c_str());
        return false;
    }
    std::vector<std::unique_ptr<testing_support::ChildProcess>> services;
    std::vector<int> ports;
    for (int i = 0; i < instances; ++i) {
        const int port = testing_support::freeLoopbackPort();
        services.push_back(std::make_unique<testing_support::ChildProcess>());
        if (!services.back()->start(
                {STACKORAMA_SCORES_PROGRAM, "--listen", "127.0.0.1:" + std::to_string(port), "--redis",
                 "127.0.0.1:" + std::to_string(redis.port()), "--threads", std::to_string(settings.clients + 8), "--player-limit",
                 "1000000", "--address-limit", "1000000000", "--register-limit", "1000000", "--read-limit", "1000000000"},
                (folder / ("service" + std::to_string(i) + ".log")).string()) ||
            !services.back()->waitForPort(port)) {
            std::fprintf(stderr, "bench_scores_load: the service did not start\n");
            return false;
        }
        ports.push_back(port);
    }

    std::vector<Player> players(playerCount);
    Settings unpaced = settings;
    unpaced.rate = 0;
    Phase registration = runPhase(unpaced, ports, playerCount, deadline, [&](httplib::Client& client, long long i) {
        auto res = client.Post("/v1/players", json{{"name", "Player " + std::to_string(i)}}.dump(), "application/json");
        if (!succeeded(res, 201)) return false;
        const json body = json::parse(res->body);
        players[static_cast<size_t>(i)].id = body["player"];
        players[static_cast<size_t>(i)].token = body["token"];
        return true;
    });
    if (registration.failures) {
        std::fprintf(stderr, "bench_scores_load: %lld registrations failed\n", registration.failures);
        return false;
    }

    // The scores, drawn beforehand so every client only sends. Score k of every player is sent
    // before score k+1 of any, so each player's scores go out in order, from different clients.
    struct Score {
        int player;
        long long points, items;
    };
    std::vector<Score> scores;
    std::mt19937_64 random(20261225);
    for (int k = 0; k < scoresPerPlayer; ++k)
        for (int p = 0; p < playerCount; ++p) {
            const long long items = std::uniform_int_distribution<long long>(1, 300)(random);
            const long long points = std::uniform_int_distribution<long long>(items, 5 * items)(random);
            scores.push_back({p, points, items});
            players[static_cast<size_t>(p)].best = std::max(players[static_cast<size_t>(p)].best, points);
        }
    Verifiers verifiers(redis.port(), verifierCount);
    const Clock::time_point submitsStart = Clock::now();
    Phase submits = runPhase(settings, ports, static_cast<long long>(scores.size()), deadline, [&](httplib::Client& client, long long i) {
        const Score& s = scores[static_cast<size_t>(i)];
        const Player& player = players[static_cast<size_t>(s.player)];
        const json body{{"player", player.id}, {"submission", "load-score-" + std::to_string(i)},
                        {"points", s.points},  {"items", s.items},
                        {"seconds", s.items},  {"replay", replayOf(s.points, s.items)}};
        auto res = client.Post("/v1/scores", {{"Authorization", "Bearer " + player.token}}, body.dump(), "application/json");
        return succeeded(res, 200);
    });

    const bool drained = verifiers.drain(deadline);
    const double verifySeconds = std::chrono::duration<double>(Clock::now() - submitsStart).count();
    if (!drained) std::fprintf(stderr, "bench_scores_load: scores still wait for their verdict at the time limit\n");

    // The model: best score descending. Equal bests rank by who reached them first, which the
    // model does not know: a player's rank is right anywhere among the players of its points.
    std::vector<int> order(playerCount);
    for (int i = 0; i < playerCount; ++i) order[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return players[static_cast<size_t>(a)].best > players[static_cast<size_t>(b)].best; });
    std::map<long long, std::pair<long long, long long>> ranksOfPoints;  // points -> first and last rank
    for (size_t r = 0; r < order.size(); ++r) {
        auto [it, added] = ranksOfPoints.try_emplace(players[static_cast<size_t>(order[r])].best, r + 1, r + 1);
        it->second.second = static_cast<long long>(r) + 1;
    }

    std::atomic<long long> misranked{0};
    Phase ranks = runPhase(settings, ports, static_cast<long long>(playerCount) * rankReadsPerPlayer, deadline,
                           [&](httplib::Client& client, long long i) {
                               const size_t p = static_cast<size_t>(i % playerCount);
                               auto res = client.Get(("/v1/boards/all-time/players/" + players[p].id + "?around=1").c_str());
                               if (!succeeded(res, 200)) return false;
                               const json body = json::parse(res->body, nullptr, false);
                               const auto [first, last] = ranksOfPoints[players[p].best];
                               const long long rank = body.value("rank", -1LL);
                               if (rank < first || rank > last || body.value("points", -1LL) != players[p].best) ++misranked;
                               return true;
                           });

    // The top hundred, whole, against the model.
    httplib::Client client("127.0.0.1", ports.front());
    auto top = client.Get("/v1/boards/all-time/top?count=100");
    long long topWrong = top && top->status == 200 ? 0 : 100;
    if (!topWrong) {
        const json entries = json::parse(top->body)["entries"];
        for (size_t r = 0; r < 100; ++r)
            if (r >= entries.size() || entries[r]["points"] != players[static_cast<size_t>(order[r])].best) ++topWrong;
    }

    report("submit", instances, submits);
    std::printf("  %d instance%s verify %7lld verdicts in %5.2f s = %6.0f/s   (%d workers, stand-in re-play: the queue's own cost)\n",
                instances, instances == 1 ? ", " : "s,", verifiers.verdicts(), verifySeconds,
                static_cast<double>(verifiers.verdicts()) / verifySeconds, verifierCount);
    report("rank", instances, ranks);
    std::printf("  %d instance%s checked %d ranks: %lld wrong; top 100: %lld wrong\n", instances, instances == 1 ? ", " : "s,",
                playerCount * rankReadsPerPlayer, misranked.load(), topWrong);
    const bool heldUp = settings.slow == 0 || underHostileLoad(settings, ports, players, deadline, instances);
    for (auto& service : services) service->stop();
    redis.stop();
    return drained && submits.failures == 0 && ranks.failures == 0 && misranked == 0 && topWrong == 0 && heldUp;
}

constexpr const char* kUsage =
    "usage: bench_scores_load [--instances 1|2|both] [--rate REQUESTS_PER_SECOND] [--clients 1-256] [--slow 0-10000]\n";

// The settings the command line asks for; none, with the reason on stderr, for one it does not
// understand (a flag without its value, a value out of range, an unknown flag).
std::optional<Settings> parseSettings(const std::vector<std::string>& args) {
    Settings settings;
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "bench_scores_load: %s needs a value\n", flag.c_str());
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        const bool whole = !value.empty() && *end == '\0' && number == std::floor(number);
        if (flag == "--instances" && (value == "1" || value == "2" || value == "both")) {
            settings.instanceCounts = value == "both" ? std::vector<int>{1, 2} : std::vector<int>{value == "1" ? 1 : 2};
        } else if (flag == "--rate" && !value.empty() && *end == '\0' && number >= 0 && number <= 1e7) {
            settings.rate = number;
        } else if (flag == "--clients" && whole && number >= 1 && number <= 256) {
            settings.clients = static_cast<int>(number);
        } else if (flag == "--slow" && whole && number >= 0 && number <= 10000) {
            settings.slow = static_cast<int>(number);
        } else {
            std::fprintf(stderr, "bench_scores_load: cannot take %s %s\n", flag.c_str(), value.c_str());
            return std::nullopt;
        }
    }
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::optional<Settings> parsed = parseSettings(args);
    if (!parsed) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const Settings& settings = *parsed;
    // Every slow connection is a descriptor.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    std::printf("scores service load: %d players, %d scores, then %d rank reads; %d clients, %s\n", playerCount,
                playerCount * scoresPerPlayer, playerCount * rankReadsPerPlayer, settings.clients,
                settings.rate > 0 ? ("paced at " + std::to_string(static_cast<int>(settings.rate)) + " requests/s").c_str() : "unpaced");
    bool ok = true;
    for (int instances : settings.instanceCounts) {
        testing_support::TempFolder folder;
        ok = runOnce(settings, instances, folder.path()) && ok;
    }
    std::printf("%s\n", ok ? "every score kept and ranked right" : "FAILED: lost, refused or misranked scores (see above)");
    return ok ? 0 : 1;
}
