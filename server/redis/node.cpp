/*
 * Runs pipelines on connections borrowed from an idle list, and holds the lock only while shared
 * state is read or changed, so threads talk to Redis side by side. The generation read before
 * borrowing is compared on return; a loss in the meantime has raised it, and the connection is
 * then closed instead of kept. A connection that failed is destroyed with its pointer.
 */
#include "server/redis/node.h"

namespace redis {

Node::Node(Endpoint endpoint, std::chrono::milliseconds pause) : endpoint_(std::move(endpoint)), pause_(pause) {}

std::unique_ptr<Connection> Node::take(bool fresh) {
    std::lock_guard lock(mutex_);
    if (std::chrono::steady_clock::now() < refuseUntil_) throw CannotConnect(refusal_ + " (a moment ago; not tried again yet)");
    if (fresh || idle_.empty()) return std::make_unique<Connection>(endpoint_);
    std::unique_ptr<Connection> connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
}

void Node::giveBack(std::unique_ptr<Connection> connection, unsigned generation) {
    std::lock_guard lock(mutex_);
    if (generation == generation_ && connection->isOpen()) idle_.push_back(std::move(connection));
}

void Node::forgetIdle() {
    std::lock_guard lock(mutex_);
    ++generation_;
    idle_.clear();
}

void Node::pauseAfter(const CannotConnect& failure) {
    std::lock_guard lock(mutex_);
    ++generation_;
    idle_.clear();
    refuseUntil_ = std::chrono::steady_clock::now() + pause_;
    refusal_ = failure.what();
}

std::vector<Reply> Node::pipeline(const std::vector<Command>& commands) {
    for (int attempt = 0;; ++attempt) {
        // Read before take(): read after, a connection from before a loss could pass for a new
        // one.
        unsigned generation;
        {
            std::lock_guard lock(mutex_);
            generation = generation_;
        }
        // Outside the try, so a refusal during the pause does not start the pause anew.
        std::unique_ptr<Connection> connection = take(attempt > 0);
        try {
            std::vector<Reply> replies = connection->pipeline(commands);
            giveBack(std::move(connection), generation);
            return replies;
        } catch (const CannotConnect& failure) {
            pauseAfter(failure);
            throw;
        } catch (const Unavailable&) {
            // The commands may have run before the answer was lost; the store's run twice without
            // harm (a rate counter counts one more).
            forgetIdle();
            if (attempt > 0) throw;
        }
    }
}

}  // namespace redis
