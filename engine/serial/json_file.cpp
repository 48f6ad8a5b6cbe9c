/*
 * Reads a bounded file through readFileBytes and parses it, sending either failure through one
 * lambda that logs and returns it.
 */
#include "engine/serial/json_file.h"

#include <cerrno>
#include <string>

#include "engine/core/log.h"
#include "engine/serial/file_bytes.h"

namespace engine {

Result<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::size_t maxBytes, std::string_view tag) {
    const auto report = [&](SerialError error) -> Result<nlohmann::json> {
        if (!tag.empty() && error.systemError != ENOENT) debugLog("[" + std::string(tag) + "] " + file.string() + " " + error.problem);
        return error;
    };
    Result<std::vector<std::uint8_t>> bytes = readFileBytes(file, maxBytes);
    if (!bytes) return report(bytes.error());
    // The last argument turns exceptions off, so malformed text yields a discarded value, tested
    // next.
    nlohmann::json json = nlohmann::json::parse(bytes.value().begin(), bytes.value().end(), nullptr, false);
    if (json.is_discarded()) return report(SerialError{"", 0, "is not valid JSON", 0});
    return json;
}

}  // namespace engine
