// The boards in Redis: players, submissions, ranks and rate counters.
//
// Each call is one or a few pipelined round trips; every failure of Redis comes out as
// redis::Unavailable, and nothing here keeps state between calls, so any number of service
// instances can share one Redis.
#pragma once

#include "server/redis/pool.h"
#include "server/scores/boards.h"
#include "server/scores/requests.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace scores {

struct Entry {
    long long rank = 0;  // 1 is the best
    std::string player;
    std::string name;
    long long points = 0;
};

struct Standing {
    long long rank = 0;
    long long points = 0;
    std::vector<Entry> neighbours;  // the player's entry with up to `around` entries either side
};

struct NewPlayer {
    std::string id;
    std::string token;
};

struct Submitted {
    bool duplicate = false;
    bool pending = false;                           // it waits for a verifier's verdict before it ranks
    bool barred = false;                            // the player's replays were refused too often: nothing was kept
    std::array<std::optional<long long>, 3> ranks;  // by Board; empty when not on that board now
};

// A counter of hits for one subject in a fixed window.
struct Limit {
    std::string subject;  // "addr:127.0.0.1", a player id, ...
    std::string window;   // "m" or "h", part of the key
    long long allowed = 0;
    std::chrono::seconds length{60};
};

class Store {
public:
    using Now = std::function<Clock::time_point()>;

    Store(redis::Pool& pool, Now now);

    // Counts a hit on each limit, in one round trip. Returns 0 when all allow it, otherwise the
    // seconds until the tightest one that refuses opens again.
    int hit(const std::vector<Limit>& limits);
    // The same, with the player's stored token hash read in the same round trip (empty if the
    // player is unknown).
    int hitAndReadTokenHash(const std::vector<Limit>& limits, const std::string& player, std::string& tokenHash);

    NewPlayer registerPlayer(const std::string& name);
    Submitted submit(const Submission& submission);
    std::vector<Entry> top(Board board, int count);
    std::optional<Standing> standing(Board board, const std::string& player, int around);

    Clock::time_point now() const { return now_(); }

private:
    // The entries from index `first` to `last` (0 is the best) of the board's period at `now`, with their names.
    std::vector<Entry> range(Board board, Clock::time_point now, long long first, long long last);

    redis::Pool& pool_;
    Now now_;
};

}  // namespace scores
