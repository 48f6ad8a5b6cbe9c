// A throw-away Redis primary with one or more replicas, watched by three Sentinels, all on free
// loopback ports, with AOF on as in production. The Sentinels judge a node down after 300 ms, so a
// failover takes a second or two rather than half a minute.
#pragma once

#include "server/redis/connection.h"
#include "tests/support/redis_server.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class RedisSentinels {
public:
    static constexpr const char* masterName = "scores";

    RedisSentinels(std::filesystem::path folder, int replicas) : folder_(std::move(folder)), replicaCount_(replicas) {}

    // Starts everything and waits until the replicas are in step and every Sentinel knows them
    // and the other two.
    bool start(std::string& why) {
        std::filesystem::create_directories(folder_ / "primary");
        // A replica that (re)joins is sent the data at once, not after waiting 5 s for others.
        const std::vector<std::string> settings{"--appendonly", "yes", "--repl-diskless-sync-delay", "0"};
        primary_ = std::make_unique<RedisServer>(folder_ / "primary", settings);
        if (!primary_->start()) return fail(why, "the primary did not start: " + primary_->log());
        for (int i = 0; i < replicaCount_; ++i) {
            const std::filesystem::path folder = folder_ / ("replica" + std::to_string(i));
            std::filesystem::create_directories(folder);
            std::vector<std::string> replicaSettings = settings;
            replicaSettings.insert(replicaSettings.end(), {"--replicaof", "127.0.0.1", std::to_string(primary_->port())});
            replicas_.push_back(std::make_unique<RedisServer>(folder, replicaSettings));
            if (!replicas_.back()->start()) return fail(why, "a replica did not start: " + replicas_.back()->log());
        }
        // In step before the Sentinels start, so their first look at the primary lists every
        // replica (they look again only every 10 s).
        for (int attempt = 0; attempt < 1000 && !replicasInStep(); ++attempt) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int i = 0; i < 3; ++i) {
            const std::filesystem::path folder = folder_ / ("sentinel" + std::to_string(i));
            std::filesystem::create_directories(folder);
            const int port = freeLoopbackPort();
            std::ofstream(folder / "sentinel.conf") << "port " << port << "\nbind 127.0.0.1\ndir " << folder.string()
                                                    << "\nsentinel monitor " << masterName << " 127.0.0.1 " << primary_->port() << " 2\n"
                                                    << "sentinel down-after-milliseconds " << masterName << " 300\n"
                                                    << "sentinel failover-timeout " << masterName << " 3000\n";
            sentinels_.push_back(std::make_unique<ChildProcess>());
            sentinelPorts_.push_back(port);
            if (!sentinels_.back()->start({"redis-server", (folder / "sentinel.conf").string(), "--sentinel"},
                                          (folder / "sentinel.log").string()) ||
                !sentinels_.back()->waitForPort(port))
                return fail(why, "a Sentinel did not start: " + RedisServer::readWhole(folder / "sentinel.log"));
        }
        for (int attempt = 0; attempt < 1000; ++attempt) {
            if (everySentinelKnowsTheOthers()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return fail(why, "the Sentinels never found the replica and each other");
    }

    std::vector<redis::Endpoint> sentinels() const {
        std::vector<redis::Endpoint> endpoints;
        for (int port : sentinelPorts_) endpoints.push_back({"127.0.0.1", port});
        return endpoints;
    }
    RedisServer& primary() { return *primary_; }
    RedisServer& replica(size_t i) { return *replicas_[i]; }

    // The port of the primary the Sentinels name now.
    int namedPrimaryPort() {
        redis::Connection sentinel({"127.0.0.1", sentinelPorts_.front()});
        const redis::Reply named = sentinel.command({"SENTINEL", "get-master-addr-by-name", masterName});
        return named.elements.size() == 2 ? std::stoi(named.elements[1].text) : 0;
    }

private:
    bool replicasInStep() {
        try {
            for (auto& server : replicas_) {
                redis::Connection replica({"127.0.0.1", server->port()});
                if (replica.command({"INFO", "replication"}).text.find("master_link_status:up") == std::string::npos) return false;
            }
            return true;
        } catch (const redis::Unavailable&) {
            return false;
        }
    }
    bool everySentinelKnowsTheOthers() {
        try {
            for (int port : sentinelPorts_) {
                redis::Connection sentinel({"127.0.0.1", port});
                if (static_cast<int>(sentinel.command({"SENTINEL", "REPLICAS", masterName}).elements.size()) < replicaCount_ ||
                    sentinel.command({"SENTINEL", "SENTINELS", masterName}).elements.size() < 2)
                    return false;
            }
            return true;
        } catch (const redis::Unavailable&) {
            return false;
        }
    }
    static bool fail(std::string& why, std::string reason) {
        why = std::move(reason);
        return false;
    }

    std::filesystem::path folder_;
    int replicaCount_;
    std::unique_ptr<RedisServer> primary_;
    std::vector<std::unique_ptr<RedisServer>> replicas_;
    std::vector<std::unique_ptr<ChildProcess>> sentinels_;
    std::vector<int> sentinelPorts_;
};

}  // namespace testing_support
