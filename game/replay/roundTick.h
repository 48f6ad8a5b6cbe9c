// The tick a round's inputs are stamped with: the tick an input takes effect in, less one, so
// that a replay applies it right before that tick (engine/core/tick_input.h). An input taken
// between ticks (a tap from code, a script's step) comes while time().tick() is that number
// already; one the tick itself took from its Input (a pointer's tap, a key) comes a tick later.
#pragma once

#include <cstdint>

#include "engine/core/engine.h"

namespace replay {

inline std::uint64_t currentTick(const engine::Engine& engine) {
    const engine::GameTime& time = engine.time();
    return time.inTick() ? time.tick() - 1 : time.tick();
}

}  // namespace replay
