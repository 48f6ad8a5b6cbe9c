// Connections to one Redis, shared by the server's worker threads.
//
// A worker leases a connection for one request and gives it back. After a failure the pool
// refuses at once for a short moment, so a Redis that is down does not hold every request for
// the connect timeout, and it forgets its idle connections, which died with the same Redis.
#pragma once

#include "server/redis/connection.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace redis {

class Pool {
public:
    // `pause`: how long the pool refuses after a failure before it tries Redis again.
    explicit Pool(Endpoint endpoint, std::chrono::milliseconds pause = std::chrono::milliseconds(1000));

    // Runs `commands` as one pipeline on a leased connection. Throws Unavailable.
    std::vector<Reply> pipeline(const std::vector<Command>& commands);
    Reply command(const Command& command) { return std::move(pipeline({command}).front()); }

    // Seconds a client should wait before trying again after Unavailable (at least 1).
    int retryAfterSeconds() const;

private:
    std::unique_ptr<Connection> take();
    void giveBack(std::unique_ptr<Connection> connection, unsigned generation);
    void noteFailure();

    const Endpoint endpoint_;
    const std::chrono::milliseconds pause_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    unsigned generation_ = 0;  // grows with every failure; older connections are not kept
    std::chrono::steady_clock::time_point refuseUntil_{};
};

}  // namespace redis
