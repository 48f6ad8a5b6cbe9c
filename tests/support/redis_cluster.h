// A throw-away Redis Cluster of three primaries (each with a replica if asked) on free loopback
// ports, made with redis-cli as
// an operator would, and a slot moved from one node to another by hand the way a resharding
// moves it (CLUSTER SETSLOT ... IMPORTING/MIGRATING, MIGRATE, SETSLOT ... NODE).
#pragma once

#include "server/redis/connection.h"
#include "tests/support/redis_server.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class RedisCluster {
public:
    explicit RedisCluster(std::filesystem::path folder, int replicasEach = 0) : folder_(std::move(folder)), replicasEach_(replicasEach) {}

    // Starts the nodes and joins them into one cluster; false, with the reason, if it cannot.
    bool start(std::string& why) {
        std::vector<std::string> create{"redis-cli", "--cluster", "create"};
        for (int i = 0; i < 3 * (1 + replicasEach_); ++i) {
            const std::filesystem::path folder = folder_ / ("node" + std::to_string(i));
            std::filesystem::create_directories(folder);
            // The bus port is picked too: the default (the port plus 10000) may be taken or past 65535.
            nodes_.push_back(std::make_unique<RedisServer>(
                folder, std::vector<std::string>{"--cluster-enabled", "yes", "--cluster-port", std::to_string(freeLoopbackPort()),
                                                 "--cluster-node-timeout", "2000", "--repl-diskless-sync-delay", "0"}));
            if (!nodes_.back()->start()) return fail(why, "redis-server did not start: " + nodes_.back()->log());
            create.push_back("127.0.0.1:" + std::to_string(nodes_.back()->port()));
        }
        create.insert(create.end(), {"--cluster-replicas", std::to_string(replicasEach_), "--cluster-yes"});
        ChildProcess cli;
        if (!cli.start(create, (folder_ / "create.log").string()) || cli.wait(std::chrono::seconds(30)) != 0)
            return fail(why, "redis-cli --cluster create failed: " + RedisServer::readWhole(folder_ / "create.log"));
        for (int attempt = 0; attempt < 500; ++attempt) {
            bool ok = true;
            // A replica that never caught up would not take over from its primary.
            for (size_t i = 0; i < nodes_.size() && ok; ++i) {
                ok = node(i).command({"CLUSTER", "INFO"}).text.find("cluster_state:ok") != std::string::npos;
                const std::string replication = node(i).command({"INFO", "replication"}).text;
                ok = ok && (replication.find("role:slave") == std::string::npos ||
                            replication.find("master_link_status:up") != std::string::npos);
            }
            if (ok) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return fail(why, "the cluster never reached cluster_state:ok");
    }

    size_t size() const { return nodes_.size(); }
    RedisServer& server(size_t i) { return *nodes_[i]; }
    int port(size_t i) const { return nodes_[i]->port(); }
    redis::Connection& node(size_t i) {
        while (connections_.size() < nodes_.size())
            connections_.push_back(std::make_unique<redis::Connection>(redis::Endpoint{"127.0.0.1", port(connections_.size())}));
        return *connections_[i];
    }
    std::string id(size_t i) { return node(i).command({"CLUSTER", "MYID"}).text; }

    // The node that serves `slot` now, as the first node that answers sees it.
    size_t owner(int slot) {
        for (size_t asked = 0; asked < size(); ++asked) {
            redis::Reply slots;
            try {
                slots = node(asked).command({"CLUSTER", "SLOTS"});
            } catch (const redis::Unavailable&) {
                continue;
            }
            for (const redis::Reply& range : slots.elements)
                if (range.elements[0].integer <= slot && slot <= range.elements[1].integer)
                    for (size_t i = 0; i < size(); ++i)
                        if (range.elements[2].elements[1].integer == port(i)) return i;
        }
        return size();
    }

    // Moves `slot` to node `to`. `whileMigrating` runs once its keys are on `to` and before the
    // slot is handed over, when the old owner answers ASK for them.
    void moveSlot(
        int slot, size_t to, const std::function<void()>& whileMigrating = [] {}) {
        const size_t from = owner(slot);
        const std::string fromId = id(from), toId = id(to), number = std::to_string(slot);
        node(to).command({"CLUSTER", "SETSLOT", number, "IMPORTING", fromId});
        node(from).command({"CLUSTER", "SETSLOT", number, "MIGRATING", toId});
        for (;;) {
            const redis::Reply keys = node(from).command({"CLUSTER", "GETKEYSINSLOT", number, "100"});
            if (keys.elements.empty()) break;
            redis::Command migrate{"MIGRATE", "127.0.0.1", std::to_string(port(to)), "", "0", "5000", "KEYS"};
            for (const redis::Reply& key : keys.elements) migrate.push_back(key.text);
            node(from).command(migrate);
        }
        whileMigrating();
        for (size_t i : {to, from}) node(i).command({"CLUSTER", "SETSLOT", number, "NODE", toId});
        for (size_t i = 0; i < size(); ++i)
            if (i != to && i != from) node(i).command({"CLUSTER", "SETSLOT", number, "NODE", toId});
    }

private:
    static bool fail(std::string& why, std::string reason) {
        why = std::move(reason);
        return false;
    }

    std::filesystem::path folder_;
    int replicasEach_;
    std::vector<std::unique_ptr<RedisServer>> nodes_;
    std::vector<std::unique_ptr<redis::Connection>> connections_;
};

}  // namespace testing_support
