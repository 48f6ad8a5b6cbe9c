/*
 * Turns a moment into the period of a board, the Redis keys of that period and the Unix time at
 * which they expire. Weeks and days start from dayOf, which cuts the time to a UTC day; the
 * all-time board ignores the time. boardKey and namesKey put different prefixes before the same
 * periodTag, which keeps a board and its names on one Redis Cluster slot. Nothing here holds
 * state.
 */
#include "server/scores/boards.h"

#include <cstdio>

namespace scores {

namespace {

using Days = std::chrono::sys_days;

Days dayOf(Clock::time_point when) { return std::chrono::floor<std::chrono::days>(when); }

// Monday of the ISO week holding `day`.
Days mondayOf(Days day) {
    const std::chrono::weekday weekday{day};
    // Subtracting weekdays wraps round to 0 to 6 days, so a Sunday goes back 6 days and a Monday
    // stays put.
    return day - (weekday - std::chrono::Monday);
}

std::string isoWeek(Days day) {
    // The ISO week-numbering year is the year of the week's Thursday.
    const Days thursday = mondayOf(day) + std::chrono::days(3);
    // 1 January 2027 is a Friday whose week has its Thursday on 31 December 2026, so that day
    // belongs to 2026-W53.
    const std::chrono::year year = std::chrono::year_month_day{thursday}.year();
    // 4 January is in week 1 of every ISO year. For 25 December 2026 the two Thursdays are 24
    // December and 1 January, 357 days apart, and 357 / 7 + 1 gives week 52.
    const Days firstThursday = mondayOf(Days{year / std::chrono::January / 4}) + std::chrono::days(3);
    const long long week = (thursday - firstThursday).count() / 7 + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-W%02lld", static_cast<int>(year), week);
    return text;
}

std::string isoDay(Days day) {
    const std::chrono::year_month_day date{day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

long long unixSeconds(Days day) { return std::chrono::duration_cast<std::chrono::seconds>(day.time_since_epoch()).count(); }

}  // namespace

std::string_view boardName(Board board) {
    switch (board) {
    case Board::allTime:
        return "all-time";
    case Board::week:
        return "week";
    case Board::day:
        return "day";
    }
    return "";
}

std::optional<Board> parseBoard(std::string_view name) {
    // Comparing with boardName keeps both directions on one spelling; the match is case-sensitive.
    for (Board board : allBoards)
        if (boardName(board) == name) return board;
    return std::nullopt;
}

std::string periodOf(Board board, Clock::time_point when) {
    switch (board) {
    case Board::allTime:
        return "all";
    case Board::week:
        return isoWeek(dayOf(when));
    case Board::day:
        return isoDay(dayOf(when));
    }
    return "";
}

namespace {

std::string periodTag(Board board, Clock::time_point when) {
    return board == Board::allTime ? "{all}" : "{" + std::string(boardName(board)) + ":" + periodOf(board, when) + "}";
}

}  // namespace

std::string boardKey(Board board, Clock::time_point when) { return "stk:verified:" + periodTag(board, when); }

std::string namesKey(Board board, Clock::time_point when) { return "stk:names:" + periodTag(board, when); }

std::optional<long long> expiresAt(Board board, Clock::time_point when) {
    const Days day = dayOf(when);
    switch (board) {
    case Board::allTime:
        return std::nullopt;
    case Board::week:
        // The week ends 7 days after its Monday, and one more day is the grace: 2026-W52 starts on
        // 21 December and its keys go on 29 December at 00:00 UTC.
        return unixSeconds(mondayOf(day) + std::chrono::days(7 + 1));
    case Board::day:
        return unixSeconds(day + std::chrono::days(1 + 1));
    }
    return std::nullopt;
}

std::string playerKey(std::string_view playerId) { return "stk:player:{" + std::string(playerId) + "}"; }

std::string seenKey(std::string_view playerId, std::string_view submissionId) {
    // Only the player id is inside the braces, so this key hashes to the same slot as playerKey
    // whatever the submission id.
    return "stk:seen:{" + std::string(playerId) + "}:" + std::string(submissionId);
}

}  // namespace scores
