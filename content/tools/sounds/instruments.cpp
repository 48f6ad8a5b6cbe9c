/*
 * Each function renders a single note or hit as its own signal, building fresh oscillators, noise
 * and filters so that notes share no state. Sustained voices last for the held time plus a fixed
 * release, during which releaseGate closes them; struck ones take their length from their decay or
 * a constant. Overlapping notes are left for the caller to mix.
 */
#include "content/tools/sounds/instruments.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

// Higher notes die away sooner, as on any struck instrument.
double pitchScaledDecay(double hz, double tauAt440) { return tauAt440 * std::pow(440.0 / hz, 0.5); }

// Overtones past the top of hearing would fold back below it as harsh, unrelated pitches.
double partial(Oscillator& oscillator, double hz) { return hz < 16000.0 ? oscillator.next(hz) : 0.0; }

}  // namespace

// Frequency modulation with modulator and carrier at the same pitch, which keeps the overtones
// harmonic. Velocity changes the brightness, not the overall level.
Signal electricPiano(double hz, double held, double velocity) {
    constexpr double kRelease = 0.25;
    // At 880 Hz this gives 1.1 * sqrt(0.5), about 0.78 s.
    const double tau = pitchScaledDecay(hz, 1.1);
    Oscillator modulator, carrier, detunedModulator, detunedCarrier, tine;
    return render(held + kRelease, [&](double t) {
        // The modulation depth falls from 1.55 to 0.25 times velocity, so the note is bright when
        // struck and mellows as it rings.
        const double index = velocity * (1.3 * decay(t, 0.18) + 0.25);
        const double env = strike(t, 0.003, tau) * releaseGate(t, held, kRelease);
        const double body = carrier.next(hz, index * modulator.next(hz));
        // A second pair a few cents sharp: the slow beating between them is what makes it warm.
        const double chorus = detunedCarrier.next(hz * 1.0025, index * detunedModulator.next(hz * 1.0025));
        const double bark = 0.06 * velocity * tine.next(hz * 7.0) * decay(t, 0.02);
        return env * (0.55 * body + 0.45 * chorus + bark);
    });
}

Signal mallet(double hz, double velocity) {
    const double tau = pitchScaledDecay(hz, 0.55);
    Oscillator fundamental, fourth, tenth;
    // Seven time constants leave about a thousandth of the level, so the end is not heard as a
    // cut. The 2 s cap applies to notes below about 1630 Hz.
    return render(std::min(2.0, 7.0 * tau), [&](double t) {
        // A marimba bar is tuned so its overtones sit at 4 and 10 times the fundamental.
        return velocity * rise(t, 0.0015) *
               (fundamental.next(hz) * decay(t, tau) + 0.3 * partial(fourth, 4.0 * hz) * decay(t, 0.06) +
                0.07 * partial(tenth, 10.0 * hz) * decay(t, 0.018));
    });
}

Signal flute(double hz, double held, double velocity) {
    constexpr double kRelease = 0.15;
    Oscillator tone, vibrato;
    // Seeding from the pitch gives a repeated note the same breath noise each time, keeping the
    // output reproducible.
    Noise breath(static_cast<std::uint32_t>(hz * 100.0));
    Filter breathFilter;
    return render(held + kRelease, [&](double t) {
        // Vibrato is absent for the first 0.25 s and reaches its full 0.4 % at 0.55 s, so short
        // notes stay straight.
        const double depth = 0.004 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        const double f = hz * (1.0 + depth * vibrato.next(5.2));
        const double s = tone.next(f);
        // Odd harmonics from shaping the sine keep it soft but not hollow.
        const double shaped = s + 0.12 * s * s * s;
        const double air = 0.05 * breathFilter.process(breath.next(), 2.0 * hz, 2.0).band;
        return velocity * rise(t, 0.06) * releaseGate(t, held, kRelease) * (shaped + air);
    });
}

Signal bass(double hz, double held, double velocity) {
    constexpr double kRelease = 0.08;
    Oscillator first, second, third;
    return render(held + kRelease, [&](double t) {
        // The level settles at 65 % instead of zero, so the note holds until its release while the
        // overtones below fade on their own.
        const double env = rise(t, 0.006) * (0.65 + 0.35 * decay(t, 0.25)) * releaseGate(t, held, kRelease);
        const double tone = first.next(hz) + 0.35 * second.next(2.0 * hz) * decay(t, 0.4) + 0.12 * third.next(3.0 * hz) * decay(t, 0.15);
        return velocity * env * tone;
    });
}

Signal pad(double hz, double held) {
    constexpr double kRelease = 0.6;
    // At 440 Hz the two main sines are about 2.6 Hz apart, the speed of the chorus. Dividing by
    // 2.3, the sum of the three weights, keeps the mix within the envelope.
    Oscillator a, b, c;
    return render(held + kRelease, [&](double t) {
        const double env = rise(t, 0.35) * releaseGate(t, held, kRelease);
        // Three detuned sines and a whisper of the octave: a soft string-machine chorus.
        return env * (a.next(hz * 0.997) + b.next(hz * 1.003) + 0.3 * c.next(hz * 2.001)) / 2.3;
    });
}

Signal brass(double hz, double held, double brightness) {
    constexpr double kRelease = 0.12;
    Oscillator modulator, carrier, vibrato;
    return render(held + kRelease, [&](double t) {
        const double env = rise(t, 0.035) * (0.85 + 0.15 * decay(t, 0.12)) * releaseGate(t, held, kRelease);
        const double depth = 0.005 * std::clamp((t - 0.2) / 0.2, 0.0, 1.0);
        const double f = hz * (1.0 + depth * vibrato.next(5.5));
        // The envelope scales the modulation depth as well as the volume, so the tone brightens as
        // it gets louder, as brass does.
        return env * carrier.next(f, brightness * env * modulator.next(f));
    });
}

// The held time must be above zero, because both the sag and the mute divide by it.
Signal trombone(double hz, double held, double sagSemitones, double wobble) {
    constexpr double kRelease = 0.1;
    Oscillator modulator, carrier, vibrato;
    Filter mute;
    return render(held + kRelease, [&](double t) {
        const double progress = std::clamp(t / held, 0.0, 1.0);
        // Squaring the progress makes the pitch sag late: with 0.7 semitones it is down 0.175 at
        // the halfway point. The clamp keeps it at the full sag through the release.
        const double sag = std::pow(2.0, -sagSemitones * progress * progress / 12.0);
        const double f = hz * sag * (1.0 + wobble * 0.012 * vibrato.next(4.5) * std::clamp(t / 0.3, 0.0, 1.0));
        const double env = rise(t, 0.05) * releaseGate(t, held, kRelease);
        const double horn = carrier.next(f, 2.2 * env * modulator.next(f));
        // The plunger opens during the note and closes at its end: "wah".
        const double open = std::sin(kPi * std::min(1.0, t / held));
        // Opens from 350 to 2250 Hz at mid-note and is back at 350 for the release, where the min
        // above holds the sine at zero. A wobble of 1 swings the opening by 30 %, at the same 4.5
        // Hz as the vibrato.
        const double cutoff = 350.0 + 1900.0 * open * (1.0 + 0.3 * wobble * std::sin(2.0 * kPi * 4.5 * t));
        return env * mute.process(horn, cutoff, 1.6).low;
    });
}

// The length is five times the fundamental's time constant, which leaves under 1 % of its level at
// the end. For very high notes the upper partials drop out: at MIDI note 108, 5.43 * 4186 Hz is
// beyond the 16 kHz limit.
Signal bell(double hz, double ring, double velocity) {
    Oscillator p1, p2, p3, p4;
    return render(ring * 2.5, [&](double t) {
        // Partials of a struck bar: slightly stretched so it shimmers instead of buzzing.
        return velocity * rise(t, 0.001) *
               (p1.next(hz) * decay(t, ring * 0.5) + 0.45 * partial(p2, 2.0 * hz) * decay(t, ring * 0.3) +
                0.2 * partial(p3, 3.01 * hz) * decay(t, ring * 0.15) + 0.12 * partial(p4, 5.43 * hz) * decay(t, ring * 0.06));
    });
}

Signal kick(double velocity) {
    Oscillator body;
    // The pitch falls from 143 to 48 Hz, so the beat comes from the sweep and needs no separate
    // click.
    return render(0.35, [&](double t) { return velocity * rise(t, 0.001) * decay(t, 0.12) * body.next(48.0 + 95.0 * decay(t, 0.03)); });
}

// The caller picks the seed, so hits can differ in their noise while each stays repeatable.
Signal shaker(std::uint32_t seed, double velocity) {
    Noise noise(seed);
    Filter filter;
    return render(0.09, [&](double t) { return velocity * strike(t, 0.006, 0.022) * filter.process(noise.next(), 7000.0, 0.8).high; });
}

Signal snap(std::uint32_t seed, double velocity) {
    Noise noise(seed);
    Filter filter;
    // The band-pass around 1800 Hz gives the noise a pitched, hollow snap, where the shaker's
    // high-pass leaves thin hiss.
    return render(0.2, [&](double t) { return velocity * strike(t, 0.002, 0.045) * filter.process(noise.next(), 1800.0, 1.1).band; });
}

}  // namespace sounds
