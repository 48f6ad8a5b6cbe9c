// Frame times for the window's loop: the real time between frames (or a fixed step), and how
// long frames took, for the figures logged at the end of a run.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <optional>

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

// The most recent frame durations, kept in a fixed ring so that a long run allocates nothing.
class FrameTimes {
public:
    void add(double milliseconds) {
        samples_[count_ % samples_.size()] = milliseconds;
        ++count_;
    }
    std::size_t count() const { return count_; }
    // Median of the kept samples; 0 before any.
    double median() const {
        const std::size_t n = std::min(count_, samples_.size());
        if (n == 0) return 0.0;
        std::array<double, kKept> sorted = samples_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n / 2), sorted.begin() + static_cast<std::ptrdiff_t>(n));
        return sorted[n / 2];
    }

private:
    static constexpr std::size_t kKept = 1024;
    std::array<double, kKept> samples_{};
    std::size_t count_ = 0;
};
