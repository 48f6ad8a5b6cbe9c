// The top of each board, kept for a moment: a burst of reads of a board costs Redis one
// command a moment, however many clients ask and for however many entries. A score sent
// through another instance shows on this one's top within that moment.
#pragma once

#include "server/scores/store.h"

#include <array>
#include <mutex>

namespace scores {

class TopCache {
public:
    TopCache(Store& store, Clock::duration lifetime, int depth) : store_(store), lifetime_(lifetime), depth_(depth) {}

    // The first `count` (at most the depth) entries of the board's period now. Throws redis::Unavailable.
    std::vector<Entry> top(Board board, int count);
    // After a score reached the kept depth of the board through this instance: the next read
    // fetches again, so a player who just made the top sees it there.
    void forget(Board board);
    int depth() const;

private:
    struct Kept {
        std::mutex mutex;  // held while fetching, so a burst of readers waits for one fetch
        bool valid = false;
        std::string period;
        Clock::time_point fetchedAt;
        std::vector<Entry> entries;
    };

    Store& store_;
    const Clock::duration lifetime_;
    const int depth_;
    std::array<Kept, 3> kept_;  // by Board
};

}  // namespace scores
