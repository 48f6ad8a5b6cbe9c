// Where a command goes in a Redis Cluster: the key it names and that key's hash slot.
#pragma once

#include "server/redis/connection.h"

#include <optional>
#include <string_view>

namespace redis {

inline constexpr int slotCount = 16384;

// The slot of `key`: CRC16 of its hash tag (the text inside the first "{...}" when not empty),
// or of the whole key, modulo 16384.
int slotOf(std::string_view key);

// The first key `command` names (for EVAL and EVALSHA, the first of its keys; for XREAD and XREADGROUP,
// the first stream; for XGROUP and XINFO, the key after the subcommand), or nothing for a command
// without keys (PING, WAIT, INFO, ...).
std::optional<std::string_view> keyOf(const Command& command);

}  // namespace redis
