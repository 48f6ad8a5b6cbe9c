/*
 * Converts between Unix seconds and wall-clock ticks by asking the C library for the zone's rules
 * and doing the day arithmetic itself. Both directions count wall-clock fields as if they were
 * universal, so the difference from the real instant is the zone's offset.
 */
#include "engine/serial/local_time.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

std::int64_t daysOf(const std::tm& fields) {
    using namespace std::chrono;
    const year_month_day civil{year(fields.tm_year + 1900), month(static_cast<unsigned>(fields.tm_mon + 1)),
                               day(static_cast<unsigned>(fields.tm_mday))};
    return sys_days(civil).time_since_epoch().count();
}

// Rounds down where plain division rounds towards zero: second -1 belongs to day -1, not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DotNetDateTime localTimeFromUnix(std::int64_t unixSeconds) {
    const auto instant = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&instant, &local)) return {kUnixEpochTicks + unixSeconds * kTicksPerSecond, DateTimeKind::Local};
    // In a zone one hour ahead, Unix second 0 reads 01:00, so wallSeconds is 3,600.
    const std::int64_t wallSeconds = daysOf(local) * 86'400 + local.tm_hour * 3'600 + local.tm_min * 60 + local.tm_sec;
    return {kUnixEpochTicks + wallSeconds * kTicksPerSecond, DateTimeKind::Local};
}

std::int64_t universalTicks(const DotNetDateTime& date) {
    if (date.kind == DateTimeKind::Utc) return date.ticks;
    const std::int64_t wallTicks = date.ticks - kUnixEpochTicks;
    const std::int64_t wallSeconds = floorDiv(wallTicks, kTicksPerSecond);
    const std::int64_t days = floorDiv(wallSeconds, 86'400);
    const std::int64_t secondOfDay = wallSeconds - days * 86'400;
    using namespace std::chrono;
    const year_month_day civil{sys_days(std::chrono::days(days))};
    std::tm fields{};
    fields.tm_year = static_cast<int>(civil.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(civil.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(civil.day()));
    fields.tm_hour = static_cast<int>(secondOfDay / 3'600);
    fields.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    fields.tm_sec = static_cast<int>(secondOfDay % 60);
    fields.tm_isdst = -1;  // let the zone's rules say, as the wall clock read at that moment
    const std::time_t instant = std::mktime(&fields);
    if (instant == static_cast<std::time_t>(-1)) return date.ticks;  // beyond what the zone knows
    const std::int64_t offsetTicks = wallSeconds - static_cast<std::int64_t>(instant);
    // Wall second 3,600 at instant 0 means an offset of 3,600 seconds. Subtracting it from the
    // original ticks keeps the fraction of a second that mktime never saw.
    return date.ticks - offsetTicks * kTicksPerSecond;
}

}  // namespace engine
