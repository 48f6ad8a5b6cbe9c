#pragma once
// Reading a whole small file from outside, with a size bound.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/serial/result.h"

namespace engine {

// The file's bytes, or an error saying why not (missing, not a regular file, larger than
// maxBytes, read failure). Never reads more than maxBytes + 1 bytes, and never waits: a FIFO or
// device under the name is refused before anything is read. When the file could not be opened
// or read, or is not a regular file, the error carries a system error number.
Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
