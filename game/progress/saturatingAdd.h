// Counters and the wallet grow by saturating additions: a saved value at the int maximum
// (a hand-edited or damaged file) stays there instead of wrapping to a negative number.
#pragma once

#include <cstdint>
#include <limits>

inline std::int32_t saturatingAdd(std::int32_t value, std::int32_t amount) {
    std::int32_t sum = 0;
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}
