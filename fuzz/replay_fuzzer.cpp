// Feeds arbitrary bytes to the replay reader. Besides crashes and sanitizer reports it catches
// a refusal that does not say why, and a replay that reads but does not survive our own write
// and read unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/replay/replayFile.h"

namespace {

void check(const std::uint8_t* data, std::size_t size) {
    const ReplayRead read = decodeReplay(std::span<const std::uint8_t>(data, size));
    if (!read.replay) {
        if (read.problem.empty() || read.fault == ReplayFault::none) std::abort();
        return;
    }
    const std::vector<std::uint8_t> bytes = encodeReplay(*read.replay);
    // Every file the reader takes is exactly one the writer makes.
    if (!std::equal(bytes.begin(), bytes.end(), data, data + size) || bytes.size() != size) std::abort();
    const ReplayRead again = decodeReplay(bytes);
    if (!again.replay || !(*again.replay == *read.replay)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(data, size);
    // The same bytes with a checksum that holds: what the reader makes of content past it.
    if (size >= 4) {
        std::vector<std::uint8_t> sealed(data, data + size);
        const std::uint32_t crc = crc32Of(std::span(sealed).first(size - 4));
        for (std::size_t i = 0; i < 4; ++i) sealed[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        check(sealed.data(), sealed.size());
    }
    return 0;
}
