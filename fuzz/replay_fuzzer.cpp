// Feeds arbitrary bytes to the replay reader. Besides crashes and sanitizer reports it catches
// a refusal that does not say why, and a replay that reads but does not survive our own write
// and read unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/replay/replayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ReplayRead read = decodeReplay(std::span<const std::uint8_t>(data, size));
    if (!read.replay) {
        if (read.problem.empty() || read.fault == ReplayFault::none) std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> bytes = encodeReplay(*read.replay);
    // Every file the reader takes is exactly one the writer makes.
    if (!std::equal(bytes.begin(), bytes.end(), data, data + size) || bytes.size() != size) std::abort();
    const ReplayRead again = decodeReplay(bytes);
    if (!again.replay || !(*again.replay == *read.replay)) std::abort();
    return 0;
}
