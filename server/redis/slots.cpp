/*
 * Finds a command's slot in two steps: keyOf() picks the argument that is the key, by the
 * command's name in any letter case, and slotOf() hashes it. The hash has to agree with the
 * cluster's own, or commands go to the wrong node and come back redirected.
 */
#include "server/redis/slots.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace redis {

namespace {

// CRC16-CCITT (XModem): polynomial 0x1021, initial value 0, as Redis Cluster hashes keys.
constexpr std::array<uint16_t, 256> crcTable = [] {
    std::array<uint16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        // For byte 1, 0x0100 shifts seven times to 0x8000, and the eighth step drops that bit and
        // leaves 0x1021.
        uint16_t crc = static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
        table[static_cast<size_t>(byte)] = crc;
    }
    return table;
}();

uint16_t crc16(std::string_view text) {
    uint16_t crc = 0;
    for (unsigned char c : text) crc = static_cast<uint16_t>((crc << 8) ^ crcTable[((crc >> 8) ^ c) & 0xff]);
    return crc;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

int slotOf(std::string_view key) {
    const size_t open = key.find('{');
    if (open != std::string_view::npos) {
        const size_t close = key.find('}', open + 1);
        // "{42}:a" and "{42}:b" both hash "42" and so share a slot; "{}a" is hashed whole.
        if (close != std::string_view::npos && close > open + 1) key = key.substr(open + 1, close - open - 1);
    }
    return crc16(key) % slotCount;
}

// The view points into `command`, which must outlive it.
std::optional<std::string_view> keyOf(const Command& command) {
    if (command.empty()) return std::nullopt;
    const std::string name = upper(command.front());
    if (name == "EVAL" || name == "EVALSHA") {
        // EVAL script count key ...: with a count of 0 what follows are plain arguments, not keys.
        if (command.size() < 4 || command[2] == "0") return std::nullopt;
        return command[3];
    }
    if (name == "XREAD" || name == "XREADGROUP") {
        // Stops one short, so STREAMS as the last word names no key.
        for (size_t i = 1; i + 1 < command.size(); ++i)
            if (upper(command[i]) == "STREAMS") return command[i + 1];
        return std::nullopt;
    }
    // XGROUP CREATE KEY ..., XINFO STREAM KEY: the key follows a subcommand.
    if (name == "XGROUP" || name == "XINFO") return command.size() > 2 ? std::optional<std::string_view>(command[2]) : std::nullopt;
    static const std::string keyless[] = {"PING",     "INFO",   "WAIT", "CLUSTER", "ROLE",   "SCRIPT",
                                          "FUNCTION", "DBSIZE", "ECHO", "TIME",    "ASKING", "SENTINEL"};
    if (command.size() < 2 || std::find(std::begin(keyless), std::end(keyless), name) != std::end(keyless)) return std::nullopt;
    return command[1];
}

}  // namespace redis
