/*
 * Synthesises the effects in two ways. Simple ones are a single render call whose lambda computes
 * a sample from the time t, with oscillators, noise and filters declared outside it so their state
 * carries from sample to sample. Jingles mix instrument notes into one buffer at offsets in
 * seconds, then add echo or reverb, and trim last so that the tail is cut to length too.
 */
#include "content/tools/sounds/effects.h"

#include <algorithm>
#include <cmath>

#include "content/tools/sounds/instruments.h"

namespace sounds {
namespace {

void addNote(Signal& target, double at, const Signal& note, float gain) { mixInto(target, note, sampleCount(at), gain); }

}  // namespace

Signal tapDrop() {
    Oscillator low, mid, high;
    Noise noise(11);
    Filter clickFilter;
    Signal out = render(0.16, [&](double t) {
        // A small wooden block: three inharmonic modes, the pitch settling as the strike ends.
        const double f = 620.0 * (1.0 + 0.12 * decay(t, 0.008));
        // Higher modes are quieter and die sooner (45, 18 and 7 ms), so the tap starts bright and
        // ends on the lowest mode alone.
        const double modes =
            low.next(f) * decay(t, 0.045) + 0.4 * mid.next(2.32 * f) * decay(t, 0.018) + 0.12 * high.next(4.1 * f) * decay(t, 0.007);
        const double click = 0.35 * clickFilter.process(noise.next(), 3000.0, 0.7).low * decay(t, 0.002);
        return rise(t, 0.0008) * (modes + click);
    });
    soften(out, 5000.0);
    return out;
}

Signal itemImpact() {
    Oscillator thump;
    Noise noise(23);
    Filter bodyFilter, slapFilter;
    return render(0.35, [&](double t) {
        // The pitch drops from 185 Hz towards 65 Hz, which gives the thud its weight.
        const double low = thump.next(65.0 + 120.0 * decay(t, 0.025)) * decay(t, 0.09);
        // Drawn once per sample and shared, so body and slap are two filterings of the same noise.
        const double n = noise.next();
        // The centre slides from 520 to 320 Hz in 0.1 s and then holds. Without the min it would
        // fall below zero after 0.26 s, well inside the 0.35 s clip.
        const double body = 0.7 * bodyFilter.process(n, 520.0 - 200.0 * std::min(1.0, t / 0.1), 1.3).band * decay(t, 0.045);
        const double slap = 0.45 * slapFilter.process(n, 2600.0, 0.7).low * decay(t, 0.01);
        return rise(t, 0.001) * (low + body + slap);
    });
}

// The envelope is zero at both ends and peaks where x^0.6 = 0.5, at x = 0.31 or about 0.16 s, so
// the swell is shorter than the fade.
Signal itemFall() {
    constexpr double kLength = 0.5;
    Noise noise(37);
    Filter sweep, sweepAgain, air;
    Signal out = render(kLength, [&](double t) {
        const double x = t / kLength;
        // Swells in quickly and trails off: the sound of something passing close by.
        const double env = std::pow(std::sin(kPi * std::pow(x, 0.6)), 2.0);
        // Falls from 1600 to 300 Hz, fastest at the start: halfway through it is already near 670
        // Hz.
        const double centre = 300.0 + 1300.0 * std::pow(1.0 - x, 1.8);
        const double n = noise.next();
        // Two band-pass stages: a single one lets through a hiss that sounds like static.
        const double band = sweepAgain.process(sweep.process(n, centre, 1.8).band, centre, 1.8).band;
        return env * (band + 0.15 * air.process(n, 600.0, 0.7).low);
    });
    soften(out, 6000.0);
    return out;
}

Signal newHighScore() {
    struct Hit {
        double at, held;
        int note;
    };
    // "Ta-ta-ta-taaa, ta-taaaa": an arpeggio up to G, then a held C major chord.
    const Hit melody[] = {{0.00, 0.10, 67}, {0.13, 0.10, 72}, {0.26, 0.10, 76}, {0.39, 0.40, 79}, {0.84, 0.11, 76}};
    Signal out(sampleCount(2.6));
    for (const Hit& h : melody) addNote(out, h.at, brass(midiToHz(h.note), h.held, 2.6), 0.5f);
    // Five notes sound at once, so each gets less than half the melody's gain to keep the chord
    // from swamping it.
    for (int note : {60, 64, 67, 72, 76}) addNote(out, 1.0, brass(midiToHz(note), 0.95, 2.2), 0.22f);
    const int sparkle[] = {88, 91, 96, 100};
    for (int i = 0; i < 4; ++i) addNote(out, 1.0 + 0.08 * i, bell(midiToHz(sparkle[i]), 0.5, 0.12), 1.0f);
    addNote(out, 1.0, kick(0.5), 1.0f);
    applyReverb(out, 0.5f, 0.25f);
    trimTo(out, 2.6, 0.3);
    return out;
}

Signal gameOver() {
    // Wah, wah, wah, waaaah: falling semitones, the last one sagging and wobbling.
    Signal out(sampleCount(2.8));
    // Notes 62, 61 and 60 start 0.42 s apart. Each lasts 0.36 s plus the trombone's 0.1 s release,
    // so it overlaps the next by 0.04 s and leaves no gap.
    for (int step = 0; step < 3; ++step) addNote(out, 0.42 * step, trombone(midiToHz(62 - step), 0.36, 0.15, 0.0), 1.0f);
    addNote(out, 1.26, trombone(midiToHz(59), 1.15, 0.7, 1.0), 1.0f);
    applyReverb(out, 0.3f, 0.15f);
    trimTo(out, 2.8, 0.2);
    return out;
}

Signal buttonPress() {
    Oscillator tone, octave;
    return render(0.09, [&](double t) {
        // Drops from 1600 to 900 Hz within a few hundredths of a second, which is heard as a pop
        // rather than a note.
        const double f = 900.0 + 700.0 * decay(t, 0.006);
        return rise(t, 0.001) * (tone.next(f) * decay(t, 0.022) + 0.25 * octave.next(2.0 * f) * decay(t, 0.01));
    });
}

Signal tipCoin() {
    Signal out;
    addNote(out, 0.0, bell(midiToHz(83), 0.12, 0.8), 1.0f);   // B5, cut short by the next
    addNote(out, 0.075, bell(midiToHz(88), 0.5, 1.0), 1.0f);  // E6, left to ring
    // An octave above the second note and much fainter, so it adds glint without sounding like a
    // third note.
    addNote(out, 0.075, bell(midiToHz(100), 0.2, 0.15), 1.0f);
    applyEcho(out, 0.11, 0.25f, 0.18f);
    trimTo(out, 0.8, 0.2);
    return out;
}

Signal itemPurchase() {
    Signal out;
    const int run[] = {72, 76, 79, 84};  // C E G C, a quick rising arpeggio
    for (int i = 0; i < 4; ++i) {
        addNote(out, 0.09 * i, mallet(midiToHz(run[i]), 0.9), 0.6f);
        // The bell doubles the mallet an octave up.
        addNote(out, 0.09 * i, bell(midiToHz(run[i] + 12), 0.2, 0.25), 1.0f);
    }
    // The run's last note starts at 0.27 s; this C major chord lands on it at 0.38 s, repeating
    // its top C as the root.
    for (int note : {84, 88, 91}) {
        addNote(out, 0.38, mallet(midiToHz(note), 0.8), 0.45f);
        addNote(out, 0.38, bell(midiToHz(note), 0.7, 0.35), 1.0f);
    }
    const int sparkle[] = {100, 103, 108};
    for (int i = 0; i < 3; ++i) addNote(out, 0.46 + 0.06 * i, bell(midiToHz(sparkle[i]), 0.25, 0.1), 1.0f);
    applyEcho(out, 0.18, 0.3f, 0.2f);
    applyReverb(out, 0.4f, 0.2f);
    trimTo(out, 1.6, 0.35);
    return out;
}

Signal buttonUndo() {
    Oscillator tone, second;
    return render(0.12, [&](double t) {
        // Falls from 900 Hz, the pitch buttonPress settles on, towards 480 Hz.
        const double f = 480.0 + 420.0 * decay(t, 0.03);
        return strike(t, 0.003, 0.035) * (tone.next(f) + 0.2 * second.next(2.0 * f));
    });
}

}  // namespace sounds
