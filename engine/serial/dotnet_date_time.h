#pragma once
// A date-time value in .NET's own binary form: 100-ns ticks since 0001-01-01 00:00 and a kind.
// Files written by .NET programs carry dates this way, so we keep them bit-compatible.

#include <algorithm>
#include <cstdint>
#include <optional>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DotNetDateTime {
    // The last tick of 9999-12-31, the largest date .NET can hold.
    static constexpr std::int64_t kMaxTicks = 3155378975999999999;

    std::int64_t ticks = 0;  // 0 is the minimum date, 0001-01-01 00:00
    DateTimeKind kind = DateTimeKind::Unspecified;

    // Ticks in the low 62 bits, kind in the top 2. Ticks outside [0, kMaxTicks] are clamped so
    // that every value we write can be read back, by us and by .NET.
    constexpr std::uint64_t toBinary() const {
        const auto clamped = static_cast<std::uint64_t>(std::clamp<std::int64_t>(ticks, 0, kMaxTicks));
        return clamped | (static_cast<std::uint64_t>(kind) << 62);
    }

    // Empty when the ticks lie beyond kMaxTicks. The top-bits value 3 is .NET's marker for a
    // local time in the repeated hour of a daylight-saving change; it reads as Local.
    static constexpr std::optional<DotNetDateTime> fromBinary(std::uint64_t raw) {
        const auto ticks = static_cast<std::int64_t>(raw & ((std::uint64_t{1} << 62) - 1));
        if (ticks > kMaxTicks) return std::nullopt;
        const auto top = raw >> 62;
        const auto kind = top == 0 ? DateTimeKind::Unspecified : top == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
        return DotNetDateTime{ticks, kind};
    }

    friend constexpr bool operator==(const DotNetDateTime&, const DotNetDateTime&) = default;
};

constexpr const char* dateTimeKindName(DateTimeKind kind) {
    switch (kind) {
    case DateTimeKind::Utc:
        return "Utc";
    case DateTimeKind::Local:
        return "Local";
    case DateTimeKind::Unspecified:
        break;
    }
    return "Unspecified";
}

}  // namespace engine
