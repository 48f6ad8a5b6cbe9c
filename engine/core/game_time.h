// Game time as components read it. Inside a physics step deltaTime() is the fixed step.
#pragma once

#include <cstdint>

namespace engine {

class GameTime {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A stalled frame (a debugger, a slow disk) never asks for more than this much simulation.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float frameDeltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    // Time simulated by the physics clock: whole fixed steps, independent of frame rate.
    double fixedTime() const { return fixedTime_; }
    std::uint64_t frameCount() const { return frameCount_; }

private:
    friend class Engine;
    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
