// Feeds arbitrary bytes to the save-file reader. Besides crashes and sanitizer reports it
// catches records that read but do not survive our own write and read unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/serial/nrbf_reader.h"
#include "game/progress/gameDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    (void)engine::nrbf::readGraph(input);  // the generic reader with its default limits

    const auto record = decodeGameData(input);
    if (!record) {
        if (record.error().problem.empty()) std::abort();  // every error must say what is wrong
        return 0;
    }
    const auto bytes = encodeGameData(record.value());
    const auto again = decodeGameData(bytes);
    if (!again || gameDataToJson(again.value()) != gameDataToJson(record.value())) std::abort();
    if (encodeGameData(again.value()) != bytes) std::abort();
    return 0;
}
