// Seedable random source (PCG32). Float ranges include both ends; int ranges exclude the
// upper end. One instance per engine, so a seed replays a whole run.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint32_t nextU32();

    // Uniform in [min, max], both ends reachable.
    float range(float min, float max);
    // Uniform in [min, maxExclusive); returns min when the range is empty.
    int range(int min, int maxExclusive);
    // Uniform in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace engine
