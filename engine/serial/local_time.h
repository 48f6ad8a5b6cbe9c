// Dates between the universal clock and the device's local time (the system's time zone, TZ
// honoured), in .NET's tick form, right for every year from 1 to 9999 on every platform.
#pragma once

#include <cstdint>

#include "engine/serial/civil_date.h"
#include "engine/serial/dotnet_date_time.h"

namespace engine {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

// The local time of that universal instant, of kind Local (as .NET's parser gives it).
DotNetDateTime localTimeFromUnix(std::int64_t unixSeconds);

// The universal ticks of a date: Utc as it stands; Local and Unspecified read as local time,
// as .NET's ToUniversalTime reads them.
std::int64_t universalTicks(const DotNetDateTime& date);

// The calendar date and time of day that a date's ticks name, whatever its kind.
CivilTime civilTimeOf(const DotNetDateTime& date);

}  // namespace engine
