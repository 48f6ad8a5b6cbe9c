/*
 * Reads system randomness in chunks and spells 16 bytes of it as hexadecimal text. A failed read
 * yields an empty id rather than a weak one.
 */
#include "engine/platform/os_random.h"

#include <unistd.h>

#include <algorithm>
#include <array>

namespace engine {

bool fillWithOsRandom(std::span<std::uint8_t> bytes) {
    // getentropy hands out at most 256 bytes a call.
    constexpr std::size_t kMostPerCall = 256;
    for (std::size_t at = 0; at < bytes.size(); at += kMostPerCall) {
        // 600 bytes are read as 256, 256 and 88.
        const std::size_t count = std::min(kMostPerCall, bytes.size() - at);
        // Earlier chunks stay written on failure, so the caller must discard the whole buffer.
        if (getentropy(bytes.data() + at, count) != 0) return false;
    }
    return true;
}

std::string osRandomHexId() {
    std::array<std::uint8_t, 16> bytes{};
    if (!fillWithOsRandom(bytes)) return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (std::uint8_t b : bytes) {
        // High half first: 0x3f becomes "3f".
        id += kDigits[b >> 4];
        id += kDigits[b & 0xf];
    }
    return id;
}

}  // namespace engine
