// Game time as components read it: it moves in fixed ticks, whatever the frame rate, so that the
// same inputs at the same ticks play the same round at 30 or 144 frames a second.
#pragma once

#include <cstdint>

namespace engine {

class GameTime {
public:
    // 100 ticks a second: every time the game counts in (the physics step, a 0.5 s tween, a 3 s
    // freeze, a 10 s countdown) is a whole number of ticks, and a tap waits at most 10 ms.
    static constexpr std::uint32_t kTicksPerSecond = 100;
    static constexpr float kTickDeltaTime = 1.0f / kTicksPerSecond;
    // The physics step, every second tick.
    static constexpr std::uint32_t kTicksPerFixedStep = 2;
    static constexpr float kFixedDeltaTime = static_cast<float>(kTicksPerFixedStep) / kTicksPerSecond;
    // A stalled frame (a debugger, a slow disk) never asks for more than this much simulation.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Inside a physics step the fixed step, else the tick.
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : kTickDeltaTime; }
    // Ticks run since the engine started: during a tick its own number, between ticks the last.
    std::uint64_t tick() const { return tick_; }
    // Seconds of game time at tick().
    double time() const { return static_cast<double>(tick_) / kTicksPerSecond; }
    // Time simulated by the physics clock: whole fixed steps.
    double fixedTime() const { return static_cast<double>(tick_ / kTicksPerFixedStep) * kTicksPerFixedStep / kTicksPerSecond; }
    // How far the frame being drawn is past the last tick, in ticks (0 to 1): the drawing
    // interpolates each node between its last two poses by it.
    float interpolation() const { return interpolation_; }
    // Inside a tick's own work (its updates, tasks and systems), as opposed to between ticks or
    // in a TickInput: an input that arrives then was taken from the tick's Input.
    bool inTick() const { return inTick_; }

private:
    friend class Engine;
    std::uint64_t tick_ = 0;
    double accumulator_ = 0.0;  // in ticks
    float interpolation_ = 0.0f;
    bool inFixedStep_ = false;
    bool inTick_ = false;
};

}  // namespace engine
