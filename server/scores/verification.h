// Scores that are proven, not claimed: the Redis side of verification, shared by the service
// (which queues a score) and the verifiers (which rank or refuse it).
//
// A new score that would raise the player's best on any board waits, "pending", until a verifier
// has played its replay again: it goes on one Redis Stream read by one consumer group, so any
// number of verifiers on any machines share the work and a crashed one's entries are claimed
// again. Each step of a verdict is conditional on that step not being done yet, so an entry
// handled twice (claimed from a verifier thought dead, or queued again by a resend) changes
// nothing the second time:
//   - beside each board, on its slot, a "held" hash names the submissions waiting to go on it;
//     a script takes the submission out of it and, only if it was there, writes the board;
//   - beside the player's record, on the player's slot, a "pending" hash names the player's
//     waiting submissions; a script takes the submission out and, only if it was there, counts
//     a refusal against the player.
//
// A board's value holds who reached a score first: points * 2^32 plus a fraction that shrinks
// with the second the service received it, so of equal points the earlier ranks higher, and a
// later resend of the same points (a smaller value) never replaces it under ZADD GT.
#pragma once

#include "server/redis/pool.h"
#include "server/scores/boards.h"

#include <optional>
#include <string>
#include <vector>

namespace scores {

// The queue and its consumer group. One stream on one slot: every verified score costs a
// verifier far more than its few stream commands cost Redis.
inline constexpr const char* verifyStream = "stk:verify:{queue}";
inline constexpr const char* verifyGroup = "verifiers";

// Replays found not to be what they claim, after which the player's scores are taken no more.
inline constexpr long long refusalsBeforeBarred = 3;

// The board value of `points` reached at `reachedAt`; and the points back from a board value.
long long boardValue(long long points, Clock::time_point reachedAt);
long long pointsOfBoardValue(const std::string& value);

// A score waiting for its verdict: what the stream's entry carries.
struct Claim {
    std::string player;
    std::string name;  // kept beside the boards once ranked
    std::string submission;
    long long points = 0;
    long long items = 0;
    long long reachedAt = 0;  // Unix seconds at which the service received it
    std::string replay;       // the replay's bytes as the game made them
};

std::string pendingKey(std::string_view playerId);
// Beside each board: the submissions waiting to go on that period's board.
std::string heldKey(Board board, Clock::time_point when);

// The player's pending hash entry for a claim ("points reachedAt"), as written by the submit script.
std::string pendingValue(const Claim& claim);

// The commands that hold a claim on every board of its periods, then queue it; run in that
// order (held before queued, so a verifier never finds an entry whose boards do not hold it).
std::vector<redis::Command> holdCommands(const Claim& claim, Clock::time_point now);
redis::Command queueCommand(const Claim& claim);

// The player's best pending points, if any score of the player waits.
std::optional<long long> bestPending(redis::Pool& pool, const std::string& player);

enum class Verdict {
    ranked,    // the replay plays to the claimed result
    refused,   // it plays to another result, or is damaged: counted against the player
    unplayed,  // this verifier's build cannot play it: refused, not counted
};

// Applies a verdict, each step at most once however often it is applied. True when this call
// decided it (the first to), false when it had been decided already.
bool applyVerdict(redis::Pool& pool, const Claim& claim, Verdict verdict, Clock::time_point now);

// The number of the player's replays refused so far.
long long refusalsOf(redis::Pool& pool, const std::string& player);

}  // namespace scores
