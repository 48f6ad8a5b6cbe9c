// The service's one way to its data, shared by every worker thread: a single Redis, a Redis
// Cluster reached from any one of its nodes, or the primary that Redis Sentinel names.
//
// In a cluster each command goes to the node serving its key's slot. The slot map is learnt
// from the first MOVED answer on (so a single Redis needs no setting), followed through a
// resharding (MOVED, ASK, TRYAGAIN) and asked again when a node fails. With Sentinel, the
// primary is asked of the Sentinels, again whenever it cannot be reached or has become a
// replica, and writes the caller wants kept wait for a replica's acknowledgement.
#pragma once

#include "server/redis/node.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace redis {

struct Settings {
    std::string host = "127.0.0.1";  // the Redis, or any node of a cluster (unused with Sentinels)
    int port = 6379;
    std::chrono::milliseconds timeout{500};  // for connecting and for each reply
    std::vector<Endpoint> sentinels;         // when set, the primary is asked of these...
    std::string sentinelMaster;              // ... by this name
    std::chrono::milliseconds pause{1000};   // a node that cannot be reached is not tried again for this long
};

// Whether a pipeline's answer waits until a replica has its writes too (with Sentinel only: a
// failover then loses nothing the caller was told is done).
enum class Ack { primary, replica };

class Pool {
public:
    explicit Pool(Settings settings);
    ~Pool();

    // Runs `commands` as one pipeline per node. Throws Unavailable when a node cannot be
    // reached, a command got an error reply, or (Ack::replica) no replica acknowledged in time.
    // A command goes to one node, so one that names several keys names keys of one slot.
    std::vector<Reply> pipeline(const std::vector<Command>& commands, Ack ack = Ack::primary);
    Reply command(const Command& command, Ack ack = Ack::primary) { return std::move(pipeline({command}, ack).front()); }

    // Seconds a client should wait before trying again after Unavailable (at least 1).
    int retryAfterSeconds() const;

private:
    Node& nodeAt(const Endpoint& endpoint);
    Node& route(const Command& command);
    Node& anyNode();
    Node& primary(bool askAgain);
    std::vector<Reply> send(Node& node, const std::vector<Command>& batch);
    void learnSlots();

    const Settings settings_;
    std::mutex mutex_;                                    // guards everything below
    std::map<std::string, std::unique_ptr<Node>> nodes_;  // by address; kept, never removed
    Node& seed_;
    std::vector<Node*> slots_;  // a cluster's node for each slot; empty for a single Redis
    std::chrono::steady_clock::time_point slotsLearnt_{};
    Node* primary_ = nullptr;  // with Sentinel: the primary last named
    std::chrono::steady_clock::time_point sentinelsAsked_{};
    std::mutex sentinelMutex_;  // one thread asks the Sentinels at a time
};

}  // namespace redis
