// The top of each board, kept for a moment: a burst of reads of a board costs Redis one
// command a moment, however many clients ask and for however many entries. A score a verifier
// has ranked shows on the top within that moment (the player's own standing has it at once).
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
