#include "engine/serial/local_time.h"

#include <ctime>

namespace engine {
namespace {

// The C library is asked about the zone only for instants that every time_t holds (the browser
// build's is 32 bits wide). Any other year is asked as an equivalent year of these, one that
// is as long and starts on the same weekday: a rule such as "the last Sunday of March" then
// falls on the same date, and the desktop and the browser agree on every date.
constexpr std::int64_t kFirstAskedYear = 1971;
constexpr std::int64_t kLastAskedYear = 2037;
// 28 years with no century between them hold every pair of length and first weekday.
constexpr std::int64_t kFirstEquivalentYear = kLastAskedYear - 27;

std::int64_t firstDayOf(std::int64_t year) { return daysFromCivil({year, 1, 1}); }

std::int64_t askedYear(std::int64_t year) {
    if (year >= kFirstAskedYear && year <= kLastAskedYear) return year;
    const int weekday = weekdayFromDays(firstDayOf(year));
    for (std::int64_t candidate = kFirstEquivalentYear; candidate <= kLastAskedYear; ++candidate)
        if (isLeapYear(candidate) == isLeapYear(year) && weekdayFromDays(firstDayOf(candidate)) == weekday) return candidate;
    return kLastAskedYear;
}

// Seconds east of universal time on the device's clock at that universal instant.
std::int64_t zoneOffsetAt(std::int64_t unixSeconds) {
    const std::int64_t year = civilFromSeconds(unixSeconds).date.year;
    const std::int64_t asked = unixSeconds + (firstDayOf(askedYear(year)) - firstDayOf(year)) * kSecondsPerDay;
    const auto instant = static_cast<std::time_t>(asked);
    std::tm local{};
    if (!localtime_r(&instant, &local)) return 0;
    const CivilTime wall{{local.tm_year + std::int64_t{1900}, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
    return secondsFromCivil(wall) - asked;
}

}  // namespace

DotNetDateTime localTimeFromUnix(std::int64_t unixSeconds) {
    return {kUnixEpochTicks + (unixSeconds + zoneOffsetAt(unixSeconds)) * kTicksPerSecond, DateTimeKind::Local};
}

std::int64_t universalTicks(const DotNetDateTime& date) {
    if (date.kind == DateTimeKind::Utc) return date.ticks;
    const std::int64_t wallSeconds = floorDiv(date.ticks - kUnixEpochTicks, kTicksPerSecond);
    // The offset at the wall time read as universal, then at the instant that gives: right on
    // both sides of a change of the clocks. A wall time the clocks skipped or showed twice reads
    // as standard time, as .NET reads it.
    const std::int64_t offset = zoneOffsetAt(wallSeconds - zoneOffsetAt(wallSeconds));
    return date.ticks - offset * kTicksPerSecond;
}

CivilTime civilTimeOf(const DotNetDateTime& date) { return civilFromSeconds(floorDiv(date.ticks - kUnixEpochTicks, kTicksPerSecond)); }

}  // namespace engine
