// Board periods in UTC: ISO weeks across year ends, and days at midnight.
#include "server/scores/boards.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// Turns each table row's UTC date and time of day into one clock instant, then checks the week and
// day names, the day board's key, and the all-time board's fixed key and lack of an expiry.
TEST(ScoresPeriods, IsoWeeksAndDaysInUtc) {
    struct Case {
        sys_days day;
        seconds time;
        const char* week;
        const char* dayName;
    };
    // 3 January 2027 is a Sunday, so it still closes the ISO week begun on Monday 28 December
    // 2026. 30 December 2024 is a Monday whose week holds 2 January, so it counts as 2025-W01.
    const Case cases[] = {
        {2026y / December / 28, 0s, "2026-W53", "2026-12-28"}, {2027y / January / 3, 23h + 59min + 59s, "2026-W53", "2027-01-03"},
        {2027y / January / 4, 0s, "2027-W01", "2027-01-04"},   {2024y / December / 30, 12h, "2025-W01", "2024-12-30"},
        {2021y / January / 1, 0s, "2020-W53", "2021-01-01"},   {2024y / February / 29, 6h, "2024-W09", "2024-02-29"},
    };
    for (const Case& c : cases) {
        const auto when = scores::Clock::time_point(c.day) + c.time;
        EXPECT_EQ(scores::periodOf(scores::Board::week, when), c.week);
        EXPECT_EQ(scores::periodOf(scores::Board::day, when), c.dayName);
        EXPECT_EQ(scores::boardKey(scores::Board::day, when), std::string("stk:verified:{day:") + c.dayName + "}");
        EXPECT_EQ(scores::boardKey(scores::Board::allTime, when), "stk:verified:{all}");
        EXPECT_EQ(scores::expiresAt(scores::Board::allTime, when), std::nullopt);
    }
}

}  // namespace
