// Calendar arithmetic on 64-bit integers, for every date a save can hold (year 1 to 9999) and
// beyond: no time_t, no 32-bit day count and no two-digit year on the way. The browser build's
// C library has a 32-bit time_t, and its mktime reads the years 0 to 99 as 1900 to 1999.
#pragma once

#include <cstdint>

namespace engine {

struct CivilDate {
    std::int64_t year = 1970;  // proleptic Gregorian; 0 is 1 BC
    int month = 1;             // 1 to 12
    int day = 1;               // 1 to 31

    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

// A date and time of day, as a clock on a wall shows it.
struct CivilTime {
    CivilDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend constexpr bool operator==(const CivilTime&, const CivilTime&) = default;
};

constexpr std::int64_t kSecondsPerDay = 86'400;

// Rounded toward minus infinity, so times before 1970 fall on the day they belong to.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr bool isLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr int daysInMonth(std::int64_t year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

constexpr bool isValid(const CivilDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

// Days since 1970-01-01, negative before it. The calendar repeats every 400 years (146,097
// days); within such an era, years are counted from March, so the leap day comes last.
constexpr std::int64_t daysFromCivil(const CivilDate& date) {
    const std::int64_t year = date.year - (date.month <= 2);
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

constexpr CivilDate civilFromDays(std::int64_t days) {
    const std::int64_t shifted = days + 719'468;
    const std::int64_t era = floorDiv(shifted, 146'097);
    const std::int64_t dayOfEra = shifted - era * 146'097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// 0 for Sunday to 6 for Saturday; 1970-01-01 was a Thursday.
constexpr int weekdayFromDays(std::int64_t days) {
    const std::int64_t fromSunday = days + 4;
    return static_cast<int>(fromSunday - floorDiv(fromSunday, 7) * 7);
}

constexpr std::int64_t secondsFromCivil(const CivilTime& time) {
    return daysFromCivil(time.date) * kSecondsPerDay + time.hour * 3'600 + time.minute * 60 + time.second;
}

constexpr CivilTime civilFromSeconds(std::int64_t seconds) {
    const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
    const auto secondOfDay = static_cast<int>(seconds - days * kSecondsPerDay);
    return {civilFromDays(days), secondOfDay / 3'600, secondOfDay / 60 % 60, secondOfDay % 60};
}

}  // namespace engine
