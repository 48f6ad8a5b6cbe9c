// Every date a save can hold, from year 1 to 9999, through the calendar, the HTTP date header
// and the device's time zone. The browser build runs this test as well, under node: its C
// library has a 32-bit time_t, and its mktime reads the years 0 to 99 as 1900 to 1999.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/http_date.h"
#include "engine/serial/civil_date.h"
#include "engine/serial/local_time.h"
#include "tests/support/time_zone.h"

namespace {

using engine::CivilDate;
using testing_support::Zone;

struct CalendarCase {
    CivilDate date;
    std::int64_t daysFrom1970;
    int weekday;  // 0 Sunday to 6 Saturday
};

// Days and weekdays as Python's datetime counts them.
TEST(Calendar, CountsDaysAndWeekdaysFromYearOneTo9999) {
    const CalendarCase cases[] = {
        {{1, 1, 1}, -719'162, 1},                                 // the save's "never claimed", a Monday
        {{1, 3, 1}, -719'103, 4},    {{4, 2, 29}, -718'008, 0},   // the first leap day
        {{99, 12, 31}, -683'004, 4}, {{100, 3, 1}, -682'944, 1},  // 100 is no leap year
        {{1900, 2, 28}, -25'509, 3}, {{1900, 3, 1}, -25'508, 4},     {{1969, 12, 31}, -1, 3},
        {{1970, 1, 1}, 0, 4},        {{2000, 2, 29}, 11'016, 2},  // 2000 is one
        {{2024, 2, 29}, 19'782, 4},  {{2038, 1, 19}, 24'855, 2},  // the last day of a 32-bit time_t
        {{2038, 1, 20}, 24'856, 3},  {{2100, 2, 28}, 47'540, 0},     {{2100, 3, 1}, 47'541, 1},
        {{2400, 2, 29}, 157'113, 2}, {{9999, 12, 31}, 2'932'896, 5},  // the last date .NET holds
    };
    for (const CalendarCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
        EXPECT_TRUE(engine::isValid(c.date));
        EXPECT_EQ(engine::daysFromCivil(c.date), c.daysFrom1970);
        EXPECT_EQ(engine::civilFromDays(c.daysFrom1970), c.date);
        EXPECT_EQ(engine::weekdayFromDays(c.daysFrom1970), c.weekday);
    }
    EXPECT_EQ(engine::daysFromCivil({1, 1, 1}) * engine::kTicksPerDay, -engine::kUnixEpochTicks);
    EXPECT_FALSE(engine::isValid({1900, 2, 29}));
    EXPECT_FALSE(engine::isValid({2023, 2, 29}));
    EXPECT_FALSE(engine::isValid({2026, 4, 31}));
}

TEST(Calendar, EveryDayFromYearOneTo9999FollowsTheOneBefore) {
    CivilDate expected{1, 1, 1};
    for (std::int64_t days = engine::daysFromCivil({1, 1, 1}); days <= engine::daysFromCivil({9999, 12, 31}); ++days) {
        const CivilDate date = engine::civilFromDays(days);
        ASSERT_EQ(date, expected) << days;
        ASSERT_EQ(engine::daysFromCivil(date), days);
        expected.day += 1;
        if (expected.day > engine::daysInMonth(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

TEST(Calendar, HttpDatesOfEveryYearBecomeTheirInstant) {
    const struct {
        const char* header;
        std::int64_t unixSeconds;
    } cases[] = {
        {"Mon, 01 Jan 0001 00:00:00 GMT", -62'135'596'800},
        {"Wed, 31 Dec 1969 23:59:59 GMT", -1},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Tue, 19 Jan 2038 03:14:08 GMT", 2'147'483'648},  // one past a 32-bit time_t
        {"Thu, 29 Feb 2052 12:00:00 GMT", 2'592'820'800},
        {"Fri, 31 Dec 9999 23:59:59 GMT", 253'402'300'799},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(engine::parseHttpDate(c.header).unixSeconds, c.unixSeconds);
    }
    EXPECT_FALSE(engine::parseHttpDate("Thu, 29 Feb 2100 12:00:00 GMT").unixSeconds) << "2100 is no leap year";
}

struct ZoneCase {
    Zone zone;
    const char* header;
    int localHour;
    int localDayShift;  // the local calendar day against the universal one
};

TEST(LocalTime, FollowsTheDevicesZoneInEveryYear) {
    using testing_support::kBerlin, testing_support::kNewYork, testing_support::kTokyo, testing_support::kUtc;
    const ZoneCase cases[] = {
        {kUtc, "Mon, 07 Dec 2026 09:30:00 GMT", 9, 0},
        {kBerlin, "Mon, 07 Dec 2026 09:30:00 GMT", 10, 0},  // winter: +1
        {kBerlin, "Tue, 07 Jul 2026 09:30:00 GMT", 11, 0},  // summer: +2
        {kNewYork, "Mon, 07 Dec 2026 03:30:00 GMT", 22, -1},
        {kTokyo, "Mon, 07 Dec 2026 20:00:00 GMT", 5, 1},
        // The spring change in Berlin, 29 March 2026 at 01:00 universal time.
        {kBerlin, "Sun, 29 Mar 2026 00:59:59 GMT", 1, 0},
        {kBerlin, "Sun, 29 Mar 2026 01:00:00 GMT", 3, 0},
        // Past a 32-bit time_t the zone keeps its rules: 25 March 2040 is the last Sunday.
        {kBerlin, "Sun, 25 Mar 2040 00:59:59 GMT", 1, 0},
        {kBerlin, "Sun, 25 Mar 2040 01:00:00 GMT", 3, 0},
        {kNewYork, "Sat, 07 Jul 2040 02:00:00 GMT", 22, -1},  // summer: -4
        {kBerlin, "Fri, 31 Dec 9999 12:00:00 GMT", 13, 0},
        {kBerlin, "Wed, 07 Jul 9999 12:00:00 GMT", 14, 0},
        {kBerlin, "Mon, 01 Jan 0001 12:00:00 GMT", 13, 0},
        {kNewYork, "Mon, 01 Jan 0001 03:00:00 GMT", 22, -1},  // into year 0
        {kBerlin, "Wed, 31 Dec 1969 23:30:00 GMT", 0, 1},
        {kTokyo, "Wed, 31 Dec 1969 16:00:00 GMT", 1, 1},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone.iana) + " " + c.header);
        testing_support::TimeZone zone(c.zone);
        const std::int64_t universal = *engine::parseHttpDate(c.header).unixSeconds;
        const engine::DotNetDateTime local = engine::localTimeFromUnix(universal);
        EXPECT_EQ(local.kind, engine::DateTimeKind::Local);
        const engine::CivilTime wall = engine::civilTimeOf(local);
        EXPECT_EQ(wall.hour, c.localHour);
        EXPECT_EQ(engine::daysFromCivil(wall.date) - engine::floorDiv(universal, engine::kSecondsPerDay), c.localDayShift);
        // Back to universal time: the same instant, whatever the zone.
        EXPECT_EQ(engine::universalTicks(local), engine::kUnixEpochTicks + universal * engine::kTicksPerSecond);
        EXPECT_EQ(engine::universalTicks({local.ticks, engine::DateTimeKind::Utc}), local.ticks);
    }
}

// The save's "never claimed" (1 January of year 1, local) lies 739,984 whole days before noon
// of 4 January 2027, universal time, in every zone a day's half either side of it.
TEST(LocalTime, TheMinimumDateIsLongAgoInEveryZone) {
    using testing_support::kBerlin, testing_support::kNewYork, testing_support::kTokyo, testing_support::kUtc;
    const std::int64_t noon = *engine::parseHttpDate("Mon, 04 Jan 2027 12:00:00 GMT").unixSeconds;
    for (const Zone& z : {kUtc, kBerlin, kNewYork, kTokyo}) {
        SCOPED_TRACE(z.iana);
        testing_support::TimeZone zone(z);
        const std::int64_t now = engine::universalTicks(engine::localTimeFromUnix(noon));
        for (engine::DateTimeKind kind : {engine::DateTimeKind::Unspecified, engine::DateTimeKind::Local}) {
            EXPECT_EQ((now - engine::universalTicks({0, kind})) / engine::kTicksPerDay, 739'984);
        }
        EXPECT_EQ((now - engine::universalTicks({0, engine::DateTimeKind::Utc})) / engine::kTicksPerDay, 739'984);
        EXPECT_EQ(engine::universalTicks({engine::DotNetDateTime::kMaxTicks, engine::DateTimeKind::Utc}),
                  engine::DotNetDateTime::kMaxTicks);
    }
}

}  // namespace
