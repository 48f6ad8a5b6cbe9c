// Frame times for the window's loop: the real time between frames (or a fixed step), and how
// long frames took, for the figures logged at the end of a run.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/percentile.h"

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameClock(std::optional<float> fixedDt) : fixedDt_(fixedDt) {}

    // Seconds of game time for the next frame: the fixed step, or the real time since the last
    // call (since construction for the first).
    float nextDelta() {
        const Clock::time_point now = Clock::now();
        const float real = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return fixedDt_.value_or(real);
    }

private:
    std::optional<float> fixedDt_;
    Clock::time_point last_ = Clock::now();
};

// Every frame's duration in a run, counted in steps of a tenth of a millisecond (the longest
// step holds everything from a quarter second up), so that a long run allocates nothing and its
// median covers all of it; the worst is kept exactly.
class FrameTimes {
public:
    void add(double milliseconds) {
        const double step = std::clamp(milliseconds / kStepMs, 0.0, static_cast<double>(kSteps - 1));
        ++steps_[static_cast<std::size_t>(step)];
        ++count_;
        worst_ = std::max(worst_, milliseconds);
    }
    std::size_t count() const { return count_; }
    // To the step's middle; 0 before any frame.
    double median() const {
        std::size_t seen = 0;
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            seen += steps_[i];
            if (seen > engine::percentileRank(count_, 50)) return (static_cast<double>(i) + 0.5) * kStepMs;
        }
        return 0.0;
    }
    double worst() const { return worst_; }

private:
    static constexpr double kStepMs = 0.1;
    static constexpr std::size_t kSteps = 2500;
    std::array<std::uint32_t, kSteps> steps_{};
    std::size_t count_ = 0;
    double worst_ = 0.0;
};
