/*
 * Adapts the serial layer's file reading to the asset codecs by turning its error result into a
 * log line and an empty optional, and adds a whole-file write that reports failure the same way.
 */
#include "engine/assets/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/assets/asset_log.h"
#include "engine/serial/file_bytes.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes, std::string_view tag) {
    // Two arguments pick the overload from the serial header, so this is not a recursive call.
    Result<std::vector<std::uint8_t>> bytes = readFileBytes(path, maxBytes);
    if (!bytes) {
        const SerialError& error = bytes.error();
        // EINVAL is reported in its own words, since the system's text for it would not tell the
        // reader that the path is, say, a folder.
        const bool notRegular = error.systemError == EINVAL;
        logAssetFailure(tag, error.systemError == 0 ? path.string() + " " + error.problem
                                                    : "cannot open " + path.string() + " (" +
                                                          (notRegular ? "not a regular file" : std::strerror(error.systemError)) + ")");
        return std::nullopt;
    }
    return std::move(bytes).value();
}

bool writeFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string_view tag) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches an error that appears only then,
    // such as a full disk. A failed open sets the same state and turns the write into a no-op.
    out.close();
    if (!out) {
        logAssetFailure(tag, "cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
