#include "server/redis/pool.h"

namespace redis {

Pool::Pool(Endpoint endpoint, std::chrono::milliseconds pause) : endpoint_(std::move(endpoint)), pause_(pause) {}

std::unique_ptr<Connection> Pool::take() {
    std::lock_guard lock(mutex_);
    if (std::chrono::steady_clock::now() < refuseUntil_) throw Unavailable("redis: down a moment ago, not tried again yet");
    if (idle_.empty()) return std::make_unique<Connection>(endpoint_);
    std::unique_ptr<Connection> connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
}

void Pool::giveBack(std::unique_ptr<Connection> connection, unsigned generation) {
    std::lock_guard lock(mutex_);
    if (generation == generation_ && connection->isOpen()) idle_.push_back(std::move(connection));
}

void Pool::noteFailure() {
    std::lock_guard lock(mutex_);
    ++generation_;
    idle_.clear();
    refuseUntil_ = std::chrono::steady_clock::now() + pause_;
}

std::vector<Reply> Pool::pipeline(const std::vector<Command>& commands) {
    unsigned generation;
    {
        std::lock_guard lock(mutex_);
        generation = generation_;
    }
    std::unique_ptr<Connection> connection = take();
    try {
        std::vector<Reply> replies = connection->pipeline(commands);
        giveBack(std::move(connection), generation);
        return replies;
    } catch (const Unavailable&) {
        // An error reply leaves the connection usable, but one that lost its socket does not,
        // and either way Redis is in trouble: refuse for a moment rather than pile on.
        noteFailure();
        throw;
    }
}

int Pool::retryAfterSeconds() const {
    return static_cast<int>(std::max<long long>(1, std::chrono::ceil<std::chrono::seconds>(pause_).count()));
}

}  // namespace redis
