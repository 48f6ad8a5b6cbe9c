// Real time, for waits that must not follow game time: a headless run races through game time,
// yet waits for the network exactly as a window does. A test may register a RealClock service
// of its own to move real time by hand.
//
// The calendar, for what names a moment of the player's world (a file set aside, the date of a
// round on the leaderboard): a WallClock service of a test sets it.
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

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::chrono::sys_seconds now() const = 0;
};

// The running engine's calendar time, in universal time.
inline std::chrono::sys_seconds wallNow() {
    const Engine* engine = Engine::active();
    if (const WallClock* clock = engine ? engine->service<WallClock>() : nullptr) return clock->now();
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace engine
