#pragma once
// Crash-safe replacement of small files, and setting aside a file that could not be read.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

namespace engine {

// Replaces target with bytes so that a crash or power loss at any moment leaves either the
// old content or the new one, whole: writes a temporary file in the same folder, flushes it
// to disk, renames it over target, then flushes the folder. The new file is readable by the
// owner only. Returns false on failure; the temporary file is removed and target keeps its
// old content, except when only the final folder flush failed: then the new content is in
// place but might not survive a power loss. On failure, `failure` (when given) says why.
bool writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::error_code* failure = nullptr);

// Whether a file could be written beside target now, tried for real: a block is written to a
// temporary file (named as writeFileAtomically names its own), flushed to disk and removed.
// Returns why not, or an empty error code.
std::error_code tryWritingBeside(const std::filesystem::path& target);

// Removes what writes interrupted by a crash left of their temporary files beside target
// (".<name>.tmp-XXXXXX"), when last changed longer than olderThan ago: a younger one may be a
// write still under way. Returns how many were removed.
int removeLeftoverTemporaries(const std::filesystem::path& target, std::chrono::seconds olderThan);

// Renames file to "<name>.<why>-YYYYMMDD-HHMMSS" in the same folder, with `when` in UTC, so
// that a fresh file can take its place without destroying what was there. When that name is
// taken, "-2", "-3", ... is appended. Returns the new path, or nothing when the rename fails.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string_view why, std::chrono::sys_seconds when);
// A file that could not be read: "<name>.unreadable-YYYYMMDD-HHMMSS".
inline std::optional<std::filesystem::path> moveAsideUnreadable(const std::filesystem::path& file, std::chrono::sys_seconds when) {
    return moveAside(file, "unreadable", when);
}

}  // namespace engine
