/*
 * Logs the start and the end of a Redis outage once each, with a watcher thread that probes while
 * `down_` is set. failed() sets the flag and wakes the watcher, which clears it after a probe that
 * does not throw; `mutex_` guards both flags.
 */
#include "server/scores/outage_log.h"

#include "server/scores/log.h"

namespace scores {

OutageLog::OutageLog(std::function<void()> probe, std::chrono::milliseconds interval)
    : probe_(std::move(probe)), interval_(interval), watcher_([this] { watch(); }) {}

OutageLog::~OutageLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    watcher_.join();
}

void OutageLog::failed(const std::string& why) {
    {
        std::lock_guard lock(mutex_);
        if (down_ || stopping_) return;
        down_ = true;
    }
    logLine("redis is unreachable, answering 503 until it is back: " + why);
    changed_.notify_all();
}

void OutageLog::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        changed_.wait(lock, [this] { return down_ || stopping_; });
        while (down_ && !stopping_) {
            // Waiting comes before probing, and a stop cuts the wait short.
            if (changed_.wait_for(lock, interval_, [this] { return stopping_; })) break;
            // The probe runs unlocked, so handlers calling failed() do not wait for it.
            lock.unlock();
            bool back = true;
            try {
                probe_();
            } catch (const std::exception&) {
                back = false;
            }
            lock.lock();
            if (back) {
                down_ = false;
                logLine("redis is reachable again");
            }
        }
    }
}

}  // namespace scores
