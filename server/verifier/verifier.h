// One verifier worker: takes the scores waiting in the queue one at a time, plays each replay
// again and ranks the score only when the replay comes to what was claimed.
//
// An entry stays pending in the consumer group until its verdict is applied, so a worker that
// dies mid-entry leaves it there, and any worker takes it over once it has waited `claimAfter`.
// A worker thought dead that comes back applies nothing twice (verification.h).
#pragma once

#include "server/redis/pool.h"
#include "server/scores/verification.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace verifier {

// What a replay came to when played again.
struct Replayed {
    enum class Kind {
        played,      // to its end: points and items hold what it came to
        damaged,     // not a replay, or a changed one: refused, and counted against the player
        otherBuild,  // made by a build this one cannot play the same: refused, not counted
    };
    Kind kind = Kind::damaged;
    long long points = 0;
    long long items = 0;
    std::string problem;  // one line, when not played
};
using Replayer = std::function<Replayed(const std::string& replay)>;

struct Settings {
    std::string consumer;                          // this worker's name in the group; unique
    std::chrono::milliseconds claimAfter{60'000};  // an entry pending this long is another's to take
    std::chrono::milliseconds block{1'000};        // how long one wait for a new entry lasts
};

enum class Outcome { none, ranked, refused, unplayed, decidedBefore };

class Verifier {
public:
    using Now = std::function<scores::Clock::time_point()>;
    Verifier(
        redis::Pool& pool, Settings settings, Replayer replayer, Now now = [] { return scores::Clock::now(); });

    // Handles one entry: first one this worker took and did not finish, then one left by a
    // worker that stopped, else a new one, waiting up to `block` for it. Throws
    // redis::Unavailable when Redis cannot be reached.
    Outcome verifyNext();
    // Verifies until `stop`, waiting out Redis outages.
    void run(const std::atomic<bool>& stop);

private:
    void joinGroup();
    Outcome verify(const redis::Reply& entry);

    redis::Pool& pool_;
    const Settings settings_;
    Replayer replayer_;
    Now now_;
    bool joined_ = false;
};

}  // namespace verifier
