#pragma once
// Reading a small JSON file from outside (content, settings, the player's own files).

#include <cstddef>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/serial/result.h"

namespace engine {

// The file's JSON, read as readFileBytes reads (bounded, never waiting on a FIFO or device),
// or an error saying why not. systemError is set when the file itself could not be read
// (ENOENT: it is missing) and 0 when it was read and is not JSON. Unless `tag` is empty, every
// failure but a missing file writes one line "[tag] <file> <why>" to the debug log.
Result<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::size_t maxBytes, std::string_view tag);

}  // namespace engine
