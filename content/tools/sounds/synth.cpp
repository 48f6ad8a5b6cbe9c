/*
 * Makes and shapes mono float sample buffers at kSampleRate. Noise, Oscillator and Filter carry
 * state from one sample to the next, so a voice needs its own instance and must call it in sample
 * order; the envelopes are plain functions of time. The effects rewrite a Signal in place and
 * start from empty delay lines on each call, without lengthening the signal to hold a tail.
 * processAsLoop therefore feeds an effect repeated laps, so that the tail reaches the loop's
 * start.
 */
#include "content/tools/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sounds {

// Rounds to the nearest sample, so a product that lands a hair under a whole number does not lose
// one: 28.8 s gives 1270080.
std::size_t sampleCount(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

double secondsAt(std::size_t sample) { return static_cast<double>(sample) / kSampleRate; }

// Note 69 is the A at 440 Hz and twelve notes double the frequency, so 81 gives 880. Fractions of
// a note work too.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// A 32-bit xorshift step. Zero would map to itself and give -1 for ever, which is why the
// constructor replaces a zero seed. The largest state, 4294967295, gives exactly 1.
double Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
}

double Oscillator::next(double hz) { return next(hz, 0.0); }

double Oscillator::next(double hz, double phaseOffset) {
    const double out = std::sin(2.0 * kPi * phase_ + phaseOffset);
    // The phase advances after the sine is taken, so a new oscillator starts at phase 0. At 441 Hz
    // each sample adds 0.01 cycle.
    phase_ += hz / kSampleRate;
    phase_ -= std::floor(phase_);
    return out;
}

double decay(double t, double tau) { return std::exp(-t / tau); }

// Testing the end of the attack first also keeps an attack of 0 from dividing by zero.
double rise(double t, double attack) { return t >= attack ? 1.0 : std::sin(0.5 * kPi * t / attack); }

double strike(double t, double attack, double tau) { return rise(t, attack) * decay(t, tau); }

// With a release of 0 the two early returns cover all times, so the division is not reached.
double releaseGate(double t, double held, double release) {
    if (t <= held) return 1.0;
    if (t >= held + release) return 0.0;
    return 0.5 + 0.5 * std::cos(kPi * (t - held) / release);
}

Filter::Outputs Filter::process(double in, double cutoffHz, double q) {
    // The cutoff is capped at 0.45 * 44100 = 19845 Hz because the tangent runs off to infinity at
    // half the sample rate.
    const double g = std::tan(kPi * std::min(cutoffHz, 0.45 * kSampleRate) / kSampleRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double v3 = in - s2_;
    const double v1 = a1 * s1_ + g * a1 * v3;
    const double v2 = s2_ + g * v1;
    // Both outputs must be worked out from the old states before these two lines replace them.
    s1_ = 2.0 * v1 - s1_;
    s2_ = 2.0 * v2 - s2_;
    return {v2, v1, in - k * v1 - v2};
}

void mixInto(Signal& target, const Signal& source, std::size_t offset, float gain) {
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += gain * source[i];
}

// With a loop of 100 samples, a 20-sample source at offset 90 puts its last ten samples at 0 to 9.
// The loop must not be empty if the source has samples.
void mixIntoLoop(Signal& loop, const Signal& source, std::size_t offset, float gain) {
    for (std::size_t i = 0; i < source.size(); ++i) loop[(offset + i) % loop.size()] += gain * source[i];
}

// The delay must round to at least one sample, since the line is indexed modulo its length.
void applyEcho(Signal& signal, double delaySeconds, float feedback, float wet) {
    const std::size_t delay = sampleCount(delaySeconds);
    Signal line(delay, 0.0f);
    float darkened = 0.0f;
    std::size_t at = 0;
    for (float& sample : signal) {
        const float echoed = line[at];
        // Only the feedback passes through this low-pass, so the first echo is as bright as the
        // input and later ones grow duller.
        darkened += 0.35f * (echoed - darkened);
        line[at] = sample + feedback * darkened;
        sample += wet * echoed;
        at = (at + 1) % delay;
    }
}

namespace {

// Comb and allpass lengths in samples: mutually prime so their echoes never line up.
constexpr std::array<std::size_t, 6> kCombLengths{1117, 1277, 1361, 1423, 1493, 1559};
constexpr std::array<std::size_t, 3> kAllpassLengths{557, 443, 227};

class Comb {
public:
    explicit Comb(std::size_t length) : line_(length, 0.0f) {}
    float process(float in, float feedback, float damping) {
        const float out = line_[at_];
        // The low-pass leaves steady levels unchanged, so `feedback` must stay below 1 for the
        // tail to die away.
        stored_ = out + damping * (stored_ - out);
        line_[at_] = in + feedback * stored_;
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    Signal line_;
    float stored_ = 0.0f;
    std::size_t at_ = 0;
};

// Spreads each echo in time while passing all frequencies at equal level. A single 1 comes out as
// -0.5 at once, then as 0.75 after one line length.
class Allpass {
public:
    explicit Allpass(std::size_t length) : line_(length, 0.0f) {}
    float process(float in) {
        constexpr float kGain = 0.5f;
        const float delayed = line_[at_];
        const float stored = in + kGain * delayed;
        line_[at_] = stored;
        at_ = (at_ + 1) % line_.size();
        return delayed - kGain * stored;
    }

private:
    Signal line_;
    std::size_t at_ = 0;
};

}  // namespace

void applyReverb(Signal& signal, float size, float wet) {
    std::vector<Comb> combs(kCombLengths.begin(), kCombLengths.end());
    std::vector<Allpass> allpasses(kAllpassLengths.begin(), kAllpassLengths.end());
    // Clamping keeps the feedback within 0.7 to 0.95, so the combs always decay.
    const float feedback = 0.7f + 0.25f * std::clamp(size, 0.0f, 1.0f);
    const float gain = wet / static_cast<float>(combs.size());
    for (float& sample : signal) {
        float sum = 0.0f;
        for (Comb& comb : combs) sum += comb.process(sample, feedback, 0.3f);
        for (Allpass& allpass : allpasses) sum = allpass.process(sum);
        sample += gain * sum;
    }
}

void processAsLoop(Signal& loop, const std::function<void(Signal&)>& effect) {
    // Three laps: by the third, everything from the first has died away and what is left is
    // exactly what an endless repeat would sound like.
    constexpr std::size_t kLaps = 3;
    Signal laps;
    laps.reserve(loop.size() * kLaps);
    for (std::size_t lap = 0; lap < kLaps; ++lap) laps.insert(laps.end(), loop.begin(), loop.end());
    // The effect must keep the length unchanged, because the last loop.size() samples are taken as
    // the third lap.
    effect(laps);
    std::copy(laps.end() - static_cast<std::ptrdiff_t>(loop.size()), laps.end(), loop.begin());
}

void soften(Signal& signal, double cutoffHz) {
    const auto a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate));
    float state = 0.0f;
    for (float& sample : signal) {
        state += a * (sample - state);
        sample = state;
    }
}

void normalizePeak(Signal& signal, double dbfs) {
    float peak = 0.0f;
    for (float sample : signal) peak = std::max(peak, std::abs(sample));
    // Silence has no peak to scale by and is left alone.
    if (peak <= 0.0f) return;
    const auto scale = static_cast<float>(dbToGain(dbfs) / static_cast<double>(peak));
    for (float& sample : signal) sample *= scale;
}

void trimTo(Signal& signal, double seconds, double fadeSeconds) {
    // A shorter signal is padded with zeros here, so the fade then falls on the padding.
    signal.resize(sampleCount(seconds), 0.0f);
    const std::size_t fade = std::min(sampleCount(fadeSeconds), signal.size());
    for (std::size_t i = 0; i < fade; ++i) {
        // Counting from i + 1 makes the last factor exactly 0; a fade of four samples uses about
        // 0.85, 0.5, 0.15 and 0.
        const double t = static_cast<double>(i + 1) / static_cast<double>(fade);  // 1/fade .. 1
        signal[signal.size() - fade + i] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * t));
    }
}

}  // namespace sounds
