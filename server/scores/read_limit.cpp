/*
 * Counts reads per address in fixed clock minutes and drops all counts when the minute changes.
 */
#include "server/scores/read_limit.h"

namespace scores {

int ReadLimit::hit(const std::string& address, Clock::time_point now) {
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    std::lock_guard lock(mutex_);
    if (seconds / 60 != window_) {
        window_ = seconds / 60;
        counts_.clear();
    }
    if (++counts_[address] <= perMinute_) return 0;
    // At 45 seconds past the minute this gives 15; it is never 0, which means allowed.
    return static_cast<int>(60 - seconds % 60);
}

}  // namespace scores
