// Connections to one Redis node, shared by the server's worker threads.
//
// A worker leases a connection for one pipeline and gives it back. A connection that fails in
// use (Redis restarted, or dropped an idle socket) is not a reason to refuse anyone: the
// pipeline is sent once more on a fresh connection, and the idle ones, which likely died with
// it, are forgotten. Only when connecting fails does the node refuse at once for a short
// moment, so a Redis that is down does not hold every request for the connect timeout.
#pragma once

#include "server/redis/connection.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace redis {

class Node {
public:
    // `pause`: how long the node refuses after connecting to it failed.
    Node(Endpoint endpoint, std::chrono::milliseconds pause);

    // Runs `commands` as one pipeline; error replies come back as replies. Throws Unavailable
    // (CannotConnect when the node cannot be reached, or was not a moment ago).
    std::vector<Reply> pipeline(const std::vector<Command>& commands);

    const Endpoint& endpoint() const { return endpoint_; }

private:
    std::unique_ptr<Connection> take(bool fresh);
    void giveBack(std::unique_ptr<Connection> connection, unsigned generation);
    void forgetIdle();
    void pauseAfter(const CannotConnect& failure);

    const Endpoint endpoint_;
    const std::chrono::milliseconds pause_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    unsigned generation_ = 0;  // grows with every lost connection; older connections are not kept
    std::chrono::steady_clock::time_point refuseUntil_{};
    std::string refusal_;  // why connecting failed, given while refusing
};

}  // namespace redis
