// Handle to a body of a PhysicsWorld: a slot index and that slot's generation. The null id is
// all zeros. Destroying a body moves its slot to a new generation, so an old id turns stale and
// the world refuses it instead of reaching whatever body reuses the slot.
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

struct BodyId {
    std::uint32_t index1 = 0;  // slot index + 1, so that zero means null
    std::uint32_t generation = 0;

    constexpr bool isNull() const { return index1 == 0; }
    // Ids order by slot, then generation: the order events are delivered in.
    friend constexpr auto operator<=>(const BodyId&, const BodyId&) = default;
};

}  // namespace engine
