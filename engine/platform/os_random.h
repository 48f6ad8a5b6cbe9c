// Random bytes from the operating system's source: for identities that must differ between
// players and runs, never for game rules (those use the engine's seeded Random).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Fills bytes; false when the system's source cannot be read.
bool fillWithOsRandom(std::span<std::uint8_t> bytes);

// 32 lower-case hexadecimal digits of OS randomness (128 bits); empty when none is available.
std::string osRandomHexId();

}  // namespace engine
