#pragma once
// Reading a whole small file from outside, with a size bound.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/serial/result.h"

namespace engine {

// The file's bytes, or an error saying why not (missing, not a regular file, larger than
// maxBytes, read failure). Never reads more than maxBytes + 1 bytes.
Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
