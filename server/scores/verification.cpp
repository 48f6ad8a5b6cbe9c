#include "server/scores/verification.h"

#include <algorithm>
#include <cstdio>

namespace scores {

namespace {

// 2026-01-01 00:00 UTC: the second from which reaching a score first counts. 2^32 seconds on
// from it is the year 2162; the points stay below 2^21 (requests.h bounds them), so every
// value is a whole number below 2^53, exact in a sorted set's double.
constexpr long long tieEpoch = 1767225600;
constexpr long long secondsSpan = 1LL << 32;

long long unixSeconds(Clock::time_point when) { return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count(); }

// KEYS: a board, its names, its held hash. ARGV: the submission, the board value, the player,
// the name, the seconds the keys have left ("" for all time), "1" to rank or "0" to refuse.
constexpr const char* boardVerdictScript = R"lua(
if redis.call('HDEL', KEYS[3], ARGV[1]) == 0 then return 0 end
if ARGV[6] == '1' then
    redis.call('ZADD', KEYS[1], 'GT', ARGV[2], ARGV[3])
    redis.call('HSET', KEYS[2], ARGV[3], ARGV[4])
    if ARGV[5] ~= '' then
        redis.call('EXPIRE', KEYS[1], ARGV[5])
        redis.call('EXPIRE', KEYS[2], ARGV[5])
    end
end
return 1
)lua";

// KEYS: the player's pending hash, the player's record. ARGV: the submission, "1" to count a
// refusal against the player.
constexpr const char* playerVerdictScript = R"lua(
if redis.call('HDEL', KEYS[1], ARGV[1]) == 0 then return 0 end
if ARGV[2] == '1' then redis.call('HINCRBY', KEYS[2], 'refused', 1) end
return 1
)lua";

Clock::time_point reachedTime(const Claim& claim) { return Clock::time_point(std::chrono::seconds(claim.reachedAt)); }

// Seconds left to a period's keys on our clock (not Redis's, which may differ), "" for all time.
std::string secondsLeft(Board board, Clock::time_point reachedAt, Clock::time_point now) {
    const std::optional<long long> at = expiresAt(board, reachedAt);
    return at ? std::to_string(std::max(1LL, *at - unixSeconds(now))) : std::string();
}

}  // namespace

long long boardValue(long long points, Clock::time_point reachedAt) {
    const long long since = std::clamp(unixSeconds(reachedAt) - tieEpoch, 0LL, secondsSpan - 1);
    return points * secondsSpan + (secondsSpan - 1 - since);
}

long long pointsOfBoardValue(const std::string& value) {
    // Sorted-set scores come back as text of a double; ours are whole numbers below 2^53.
    if (value.empty()) return 0;
    return static_cast<long long>(std::stod(value)) / secondsSpan;
}

std::string pendingKey(std::string_view playerId) { return "stk:pending:{" + std::string(playerId) + "}"; }

std::string heldKey(Board board, Clock::time_point when) {
    const std::string key = boardKey(board, when);
    return "stk:held:" + key.substr(key.find('{'));
}

std::string pendingValue(const Claim& claim) { return std::to_string(claim.points) + " " + std::to_string(claim.reachedAt); }

std::vector<redis::Command> holdCommands(const Claim& claim, Clock::time_point now) {
    std::vector<redis::Command> commands;
    for (Board board : allBoards) {
        const std::string held = heldKey(board, reachedTime(claim));
        commands.push_back({"HSET", held, claim.submission, claim.player});
        const std::string left = secondsLeft(board, reachedTime(claim), now);
        if (!left.empty()) commands.push_back({"EXPIRE", held, left});
    }
    return commands;
}

redis::Command queueCommand(const Claim& claim) {
    return {"XADD",
            verifyStream,
            "*",
            "player",
            claim.player,
            "name",
            claim.name,
            "submission",
            claim.submission,
            "points",
            std::to_string(claim.points),
            "items",
            std::to_string(claim.items),
            "reached",
            std::to_string(claim.reachedAt),
            "replay",
            claim.replay};
}

std::optional<long long> bestPending(redis::Pool& pool, const std::string& player) {
    std::optional<long long> best;
    for (const redis::Reply& value : pool.command({"HVALS", pendingKey(player)}).elements) {
        long long points = 0, reached = 0;
        if (std::sscanf(value.text.c_str(), "%lld %lld", &points, &reached) == 2) best = std::max(best.value_or(points), points);
    }
    return best;
}

bool applyVerdict(redis::Pool& pool, const Claim& claim, Verdict verdict, Clock::time_point now) {
    const Clock::time_point reached = reachedTime(claim);
    const std::string value = std::to_string(boardValue(claim.points, reached));
    std::vector<redis::Command> boards;
    for (Board board : allBoards)
        boards.push_back({"EVAL", boardVerdictScript, "3", boardKey(board, reached), namesKey(board, reached), heldKey(board, reached),
                          claim.submission, value, claim.player, claim.name, secondsLeft(board, reached, now),
                          verdict == Verdict::ranked ? "1" : "0"});
    // The boards first: a verifier that dies between the two leaves the player's step to the
    // one that takes the entry over, and that step is what says the claim is decided.
    pool.pipeline(boards, redis::Ack::replica);
    const redis::Reply decided = pool.command({"EVAL", playerVerdictScript, "2", pendingKey(claim.player), playerKey(claim.player),
                                               claim.submission, verdict == Verdict::refused ? "1" : "0"},
                                              redis::Ack::replica);
    return decided.integer == 1;
}

long long refusalsOf(redis::Pool& pool, const std::string& player) {
    const redis::Reply count = pool.command({"HGET", playerKey(player), "refused"});
    return count.isNil() ? 0 : std::stoll(count.text);
}

}  // namespace scores
