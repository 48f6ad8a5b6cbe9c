/*
 * Moves whole files between disk and memory as raw bytes, with one log line for each failure.
 */
#include "engine/assets/file_bytes.h"

#include <fstream>
#include <string>

#include "engine/assets/asset_log.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxBytes, std::string_view tag) {
    // Opening at the end lets tellg() give the size before anything is read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        logAssetFailure(tag, "cannot open " + path.string());
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    // A failed tellg() gives -1, which is refused here before the buffer is sized from it.
    if (size < 0 || static_cast<std::uintmax_t>(size) > maxBytes) {
        logAssetFailure(tag, path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // A short read fails the stream, so no partial file is returned. An empty file succeeds with
    // no bytes.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        logAssetFailure(tag, "cannot read " + path.string());
        return std::nullopt;
    }
    return bytes;
}

bool writeFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string_view tag) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check after it also catches errors that surface only
    // then.
    out.close();
    if (!out) {
        logAssetFailure(tag, "cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
