// The small synthesiser the game's sounds are made with: envelopes, noise, filters, mixing,
// echo and reverb over plain mono float signals at 44.1 kHz. Everything is deterministic:
// noise comes from seeded generators and no effect depends on the clock or the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

std::size_t sampleCount(double seconds);
double secondsAt(std::size_t sample);
double midiToHz(double note);
double dbToGain(double db);

// ---------------------------------------------------------------------------------------------
// Sources

// White noise in -1..1; the same seed gives the same sequence everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next();

private:
    std::uint32_t state_;
};

// A sine whose frequency may change every sample without clicks (phase is accumulated).
class Oscillator {
public:
    double next(double hz);
    // For FM: the phase offset (radians) is added to this sample only.
    double next(double hz, double phaseOffset);

private:
    double phase_ = 0.0;  // in cycles, kept within 0..1
};

// ---------------------------------------------------------------------------------------------
// Envelopes (t and every duration in seconds)

// 1 at t = 0, falling by e every `tau`.
double decay(double t, double tau);
// Quarter-sine rise over `attack`, then exponential decay.
double strike(double t, double attack, double tau);
// 1 while the note is held, then a raised-cosine fall to exactly 0 over `release`.
double releaseGate(double t, double held, double release);
// Quarter-sine rise over `attack`, flat afterwards.
double rise(double t, double attack);

// ---------------------------------------------------------------------------------------------
// Filters

// State-variable filter (trapezoidal form): stays stable while its cutoff sweeps every sample.
class Filter {
public:
    struct Outputs {
        double low, band, high;
    };
    Outputs process(double in, double cutoffHz, double q);

private:
    double s1_ = 0.0, s2_ = 0.0;
};

// ---------------------------------------------------------------------------------------------
// Mixing

// Adds `source` into `target` from `offset` on, growing `target` when needed.
void mixInto(Signal& target, const Signal& source, std::size_t offset, float gain);
// Adds `source` into a loop: whatever runs past the end comes in again at the start.
void mixIntoLoop(Signal& loop, const Signal& source, std::size_t offset, float gain);

// Feedback delay, darkened a little on every repeat.
void applyEcho(Signal& signal, double delaySeconds, float feedback, float wet);
// A small bright room: parallel damped combs into allpasses. `size` 0..1 sets the tail's length.
void applyReverb(Signal& signal, float size, float wet);
// Runs a time-invariant effect over a loop as if the loop had always been playing, so the tail
// from its end sounds over its start and the seam stays inaudible.
void processAsLoop(Signal& loop, const std::function<void(Signal&)>& effect);

// Gentle low-pass on the whole signal (one pole).
void soften(Signal& signal, double cutoffHz);
// Scales so the highest absolute sample sits at `dbfs`.
void normalizePeak(Signal& signal, double dbfs);
// Cuts to `seconds` with a short fade so a clip always ends at exactly zero.
void trimTo(Signal& signal, double seconds, double fadeSeconds);

// Renders `seconds` of sound, asking `voice` for the sample at each time (seconds from the
// start). The last few milliseconds fade out, so a decay cut short never ends in a click.
template <typename Voice>
Signal render(double seconds, Voice&& voice) {
    Signal out(sampleCount(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(voice(secondsAt(i)));
    trimTo(out, seconds, 0.005);
    return out;
}

}  // namespace sounds
