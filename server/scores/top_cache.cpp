/*
 * Answers from a per-board copy under that board's lock, refetching at full depth when the copy is
 * stale.
 */
#include "server/scores/top_cache.h"

#include <algorithm>

namespace scores {

std::vector<Entry> TopCache::top(Board board, int count) {
    Kept& kept = kept_[static_cast<size_t>(board)];
    std::lock_guard lock(kept.mutex);
    const Clock::time_point now = store_.now();
    const std::string period = periodOf(board, now);
    // A new period or a clock set back also forces a fetch.
    if (!kept.valid || kept.period != period || now - kept.fetchedAt >= lifetime_ || now < kept.fetchedAt) {
        // If the fetch throws, the copy stays invalid and the next caller tries again.
        kept.valid = false;
        kept.entries = store_.top(board, depth_);
        kept.valid = true;
        kept.period = period;
        kept.fetchedAt = now;
    }
    const size_t shown = std::min(kept.entries.size(), static_cast<size_t>(std::max(0, count)));
    return {kept.entries.begin(), kept.entries.begin() + static_cast<std::ptrdiff_t>(shown)};
}

}  // namespace scores
