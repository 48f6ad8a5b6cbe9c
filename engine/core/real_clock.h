// Real time, for waits that must not follow game time: a headless run races through game time,
// yet waits for the network exactly as a window does. A test may register a RealClock service
// of its own to move real time by hand.
#pragma once

#include <chrono>

#include "engine/core/engine.h"

namespace engine {

using RealTimePoint = std::chrono::steady_clock::time_point;

class RealClock {
public:
    virtual ~RealClock() = default;
    virtual RealTimePoint now() const = 0;
};

inline RealTimePoint realNow(const Engine& engine) {
    if (const RealClock* clock = engine.service<RealClock>()) return clock->now();
    return std::chrono::steady_clock::now();
}

}  // namespace engine
