// The three boards (all time, this week, today), the Redis key of each period, and when a
// period's key expires.
//
// Key design, for Redis Cluster: a command names one key, or keys that share a hash tag, so any
// key may live on any shard. Each board period is one sorted set whose whole name is its hash
// tag (its names hash shares it), so today's board, this week's and the all-time board fall on
// different slots and share out the write load. A player's own keys (record, rate counter) share
// the player's id as hash tag, so they sit together on one slot; the record also keeps the
// player's newest submission ids, so a command on the record alone tells a resend.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace scores {

enum class Board { allTime, week, day };
inline constexpr Board allBoards[] = {Board::allTime, Board::week, Board::day};

using Clock = std::chrono::system_clock;

// "all-time", "week", "day"; and back (nullopt for any other text).
std::string_view boardName(Board board);
std::optional<Board> parseBoard(std::string_view name);

// The period `when` falls in, in UTC: "all", an ISO week "2026-W52", a day "2026-12-25".
std::string periodOf(Board board, Clock::time_point when);

// The sorted set holding that period's verified scores: "stk:verified:{week:2026-W52}". The
// boards of claimed scores kept before verification ("stk:board:...") are no longer read.
std::string boardKey(Board board, Clock::time_point when);
// The hash of the names of the players on that period's board, beside it on the same slot:
// "stk:names:{week:2026-W52}", so a board's top and its names come from one command.
std::string namesKey(Board board, Clock::time_point when);

// Unix time at which the period's key goes (a day after the period ends, so an instance whose
// clock lags a little never writes to a key that has already gone); nullopt for all time.
std::optional<long long> expiresAt(Board board, Clock::time_point when);

std::string playerKey(std::string_view playerId);
// Where a submission id was kept, one key each, before the record kept them: read for a resend
// of a score counted by an older service, until those keys expire (8 days after they were set).
std::string seenKey(std::string_view playerId, std::string_view submissionId);

}  // namespace scores
