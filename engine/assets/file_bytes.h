// Whole-file reads and writes for the asset codecs. Failures log a line with the caller's tag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// The file's bytes, or nothing when it cannot be opened, is not a regular file (a FIFO is
// refused without waiting for a writer) or is larger than maxBytes.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes, std::string_view tag);

// Replaces the file with the bytes; false (and a log line) when that fails.
bool writeFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string_view tag);

}  // namespace engine
