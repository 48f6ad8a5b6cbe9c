// A real redis-server on a free loopback port and one scores service in this process, on a
// clock the test moves; both stopped at the end. Scores are verified by a verifier in this
// process too, whose re-play reads a test replay: "test replay POINTS ITEMS", what the round
// played again comes to.
#pragma once

#include "server/scores/service.h"
#include "server/verifier/verifier.h"
#include "tests/support/redis_server.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <thread>

namespace scores_testing {

using nlohmann::json;

// What registration returns: the id names the player in paths and bodies, the token goes into the
// Authorization header. Both are empty if registering failed.
struct Player {
    std::string id;
    std::string token;
};

inline std::string base64(const std::string& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The replay of a round that plays to `points` and `items`, for the test re-play below.
inline std::string testReplay(long long points, long long items) {
    return "test replay " + std::to_string(points) + " " + std::to_string(items);
}

inline verifier::Replayed testReplayer(const std::string& replay) {
    long long points = 0, items = 0;
    if (std::sscanf(replay.c_str(), "test replay %lld %lld", &points, &items) != 2)
        return {verifier::Replayed::Kind::damaged, 0, 0, "not a test replay"};
    return {verifier::Replayed::Kind::played, points, items, ""};
}

class ScoresTest : public ::testing::Test {
protected:
    // Thursday 24 December 2026, 12:00 UTC.
    static constexpr long long startTime = 1798113600;

    // Redis must be up first, because startService copies its port into the service's
    // configuration.
    void SetUp() override {
        ASSERT_TRUE(redis_.start()) << redis_.log();
        startService();
    }
    void TearDown() override { stopService(); }

    void startService() {
        scores::Config config = config_;
        config.port = 0;
        config.redis = redisSettings();
        service_ = std::make_unique<scores::Service>(config, clock());
        std::string error;
        ASSERT_TRUE(service_->bind(error)) << error;
        thread_ = std::thread([this] { service_->run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());
        // Served once it answers at all; the status may be 503 while Redis is away.
        for (int i = 0; i < 500 && !client_->Get("/v1/health"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Where the service finds its data: the one Redis here.
    virtual redis::Settings redisSettings() {
        redis::Settings settings;
        settings.port = redis_.port();
        return settings;
    }
    void stopService() {
        if (!service_) return;
        service_->stop();
        thread_.join();
        service_.reset();
    }

    // Moves the service's clock only; Redis keeps real time. Three days add 259200 seconds.
    void advanceDays(int days) { now_ += 86400LL * days; }

    httplib::Result post(const std::string& path, const std::string& body, const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client_->Post(path.c_str(), headers, body, "application/json");
    }
    httplib::Result get(const std::string& path) { return client_->Get(path.c_str()); }

    // Reports a failure without ending the test and returns an empty Player, so the body is parsed
    // only after a 201.
    Player registerPlayer(const std::string& name) {
        auto res = post("/v1/players", json{{"name", name}}.dump());
        EXPECT_TRUE(res && res->status == 201) << (res ? res->body : "no answer");
        if (!res || res->status != 201) return {};
        const json body = json::parse(res->body);
        return {body["player"], body["token"]};
    }

    // A score with the replay of a round that came to it.
    static json submission(const Player& p, const std::string& id, long long points, long long items = -1, double seconds = 600) {
        if (items < 0) items = points;
        return {{"player", p.id}, {"submission", id},   {"points", points},
                {"items", items}, {"seconds", seconds}, {"replay", base64(testReplay(points, items))}};
    }
    // Sends a score, and has it verified (with every other waiting) when it waits for that.
    httplib::Result submit(const Player& p, const std::string& id, long long points) {
        httplib::Result answer = post("/v1/scores", submission(p, id, points).dump(), p.token);
        if (answer && answer->status == 200 && parse(answer)["pending"] == true) verifyQueued();
        return answer;
    }
    // Verifies every score waiting in the queue; the verdicts, in order.
    std::vector<verifier::Outcome> verifyQueued() {
        // One pool for the test, as a worker keeps its own: it knows a cluster's nodes from before.
        if (!verifierPool_) verifierPool_ = std::make_unique<redis::Pool>(redisSettings());
        verifier::Verifier worker(*verifierPool_, {.consumer = "test", .block = std::chrono::milliseconds(1)}, testReplayer, clock());
        std::vector<verifier::Outcome> outcomes;
        // Like a worker, it waits out a Redis that cannot be reached for a moment (a failover).
        for (int failures = 0;;) try {
                const verifier::Outcome o = worker.verifyNext();
                if (o == verifier::Outcome::none) return outcomes;
                outcomes.push_back(o);
            } catch (const redis::Unavailable&) {
                if (++failures == 600) throw;  // 30 s
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
    }
    // The player's ranks on the boards now, by board name (null where not on it).
    json ranksOf(const Player& p) {
        json ranks = json::object();
        for (const char* board : {"all-time", "week", "day"}) {
            auto res = get(std::string("/v1/boards/") + board + "/players/" + p.id + "?around=0");
            ranks[board] = res && res->status == 200 ? parse(res)["rank"] : json(nullptr);
        }
        return ranks;
    }
    std::function<scores::Clock::time_point()> clock() {
        return [this] { return scores::Clock::time_point(std::chrono::seconds(now_.load())); };
    }

    // Does not throw: no response gives null, and a body that is not JSON gives a discarded value.
    static json parse(const httplib::Result& res) { return res ? json::parse(res->body, nullptr, false) : json(); }

    // Every key in Redis but the rate counters: what a refused request must leave as it was.
    std::map<std::string, std::string> storedData() {
        redis::Connection redis({"127.0.0.1", redis_.port()});
        std::map<std::string, std::string> data;
        for (const redis::Reply& key : redis.command({"KEYS", "*"}).elements) {
            if (key.text.starts_with("stk:rate:")) continue;
            // DUMP serializes a value of whatever type into one string, so all keys compare alike.
            // It carries no expiry, so a changed time to live goes unnoticed.
            const redis::Reply dump = redis.command({"DUMP", key.text});
            data[key.text] = dump.text;
        }
        return data;
    }

    testing_support::TempFolder folder_;
    testing_support::RedisServer redis_{folder_.path()};
    scores::Config config_{.threads = 4};  // what a test sets before SetUp
    std::atomic<long long> now_{startTime};
    std::unique_ptr<scores::Service> service_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
    std::unique_ptr<redis::Pool> verifierPool_;
};

}  // namespace scores_testing
