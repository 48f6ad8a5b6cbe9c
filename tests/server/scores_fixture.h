// A real redis-server on a free loopback port and one scores service in this process, on a
// clock the test moves; both stopped at the end.
#pragma once

#include "server/scores/service.h"
#include "tests/support/redis_server.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <thread>

namespace scores_testing {

using nlohmann::json;

struct Player {
    std::string id;
    std::string token;
};

class ScoresTest : public ::testing::Test {
protected:
    // Thursday 24 December 2026, 12:00 UTC.
    static constexpr long long startTime = 1798113600;

    void SetUp() override {
        ASSERT_TRUE(redis_.start()) << redis_.log();
        startService();
    }
    void TearDown() override { stopService(); }

    void startService() {
        scores::Config config = config_;
        config.port = 0;
        config.redis = redisSettings();
        service_ =
            std::make_unique<scores::Service>(config, [this] { return scores::Clock::time_point(std::chrono::seconds(now_.load())); });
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

    void advanceDays(int days) { now_ += 86400LL * days; }

    httplib::Result post(const std::string& path, const std::string& body, const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client_->Post(path.c_str(), headers, body, "application/json");
    }
    httplib::Result get(const std::string& path) { return client_->Get(path.c_str()); }

    Player registerPlayer(const std::string& name) {
        auto res = post("/v1/players", json{{"name", name}}.dump());
        EXPECT_TRUE(res && res->status == 201) << (res ? res->body : "no answer");
        if (!res || res->status != 201) return {};
        const json body = json::parse(res->body);
        return {body["player"], body["token"]};
    }

    static json submission(const Player& p, const std::string& id, long long points, long long items = -1, double seconds = 600) {
        return {{"player", p.id}, {"submission", id}, {"points", points}, {"items", items < 0 ? points : items}, {"seconds", seconds}};
    }
    httplib::Result submit(const Player& p, const std::string& id, long long points) {
        return post("/v1/scores", submission(p, id, points).dump(), p.token);
    }

    static json parse(const httplib::Result& res) { return res ? json::parse(res->body, nullptr, false) : json(); }

    // Every key in Redis but the rate counters: what a refused request must leave as it was.
    std::map<std::string, std::string> storedData() {
        redis::Connection redis({"127.0.0.1", redis_.port()});
        std::map<std::string, std::string> data;
        for (const redis::Reply& key : redis.command({"KEYS", "*"}).elements) {
            if (key.text.starts_with("stk:rate:")) continue;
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
};

}  // namespace scores_testing
