#pragma once
// Reading a whole small file from outside, with a size bound, and appending to a private file;
// neither ever waits on a FIFO or device put in a file's place.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

#include "engine/serial/result.h"

namespace engine {

// The file's bytes, or an error saying why not (missing, not a regular file, larger than
// maxBytes, read failure). Never reads more than maxBytes + 1 bytes, and never waits: a FIFO or
// device under the name is refused before anything is read. When the file could not be opened
// or read, or is not a regular file, the error carries a system error number.
Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file, std::size_t maxBytes);

// Appends bytes to file, creating it readable by the owner only (and making an existing one
// so). Refuses, with EINVAL, anything that is not a regular file, a symbolic link included.
// Returns why it failed, or an empty error code.
std::error_code appendToPrivateFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace engine
