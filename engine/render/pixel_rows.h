// Image files store the top row first, GL the bottom row first; this converts either way.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

std::vector<std::uint8_t> flippedRows(std::span<const std::uint8_t> pixels, int rowBytes);

}  // namespace engine
