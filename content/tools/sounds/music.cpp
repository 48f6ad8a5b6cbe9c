#include "content/tools/sounds/music.h"

#include <array>
#include <cmath>
#include <span>

#include "content/tools/sounds/instruments.h"

namespace sounds {
namespace {

constexpr double kSecondsPerBeat = 0.6;  // 100 bpm: a beat is exactly 26460 samples
constexpr double kLoopBeats = 48.0;      // twelve bars of four

struct ChordTones {
    int root;                    // bass register
    std::array<int, 3> voicing;  // close voicing around middle C, led smoothly from chord to chord
};

constexpr ChordTones kC{48, {60, 64, 67}};
constexpr ChordTones kAm{45, {57, 60, 64}};
constexpr ChordTones kF{41, {57, 60, 65}};
constexpr ChordTones kG{43, {59, 62, 67}};

struct Chord {
    double beat;
    double beats;
    ChordTones tones;
};

// I-vi-IV-V twice, then IV-V-vi and a IV-V turnaround that leads back to the top.
constexpr Chord kChords[] = {
    {0, 4, kC},  {4, 4, kAm}, {8, 4, kF},  {12, 4, kG},  {16, 4, kC}, {20, 4, kAm}, {24, 4, kF},
    {28, 4, kG}, {32, 4, kF}, {36, 4, kG}, {40, 4, kAm}, {44, 2, kF}, {46, 2, kG},
};

struct Note {
    int bar;
    int eighth;   // start within the bar
    int eighths;  // length
    int pitch;    // MIDI
};

constexpr Note kMelody[] = {
    {0, 0, 3, 76},  {0, 3, 1, 74},  {0, 4, 2, 72},  {0, 6, 2, 76},   //
    {1, 0, 3, 81},  {1, 3, 1, 79},  {1, 4, 2, 76},  {1, 6, 2, 72},   //
    {2, 0, 2, 77},  {2, 2, 2, 81},  {2, 4, 3, 84},  {2, 7, 1, 81},   //
    {3, 0, 4, 79},  {3, 4, 2, 74},  {3, 6, 2, 71},                   //
    {4, 0, 3, 76},  {4, 3, 1, 74},  {4, 4, 2, 72},  {4, 6, 2, 79},   //
    {5, 0, 3, 81},  {5, 3, 1, 79},  {5, 4, 2, 76},  {5, 6, 2, 81},   //
    {6, 0, 2, 84},  {6, 2, 2, 81},  {6, 4, 2, 77},  {6, 6, 2, 81},   //
    {7, 0, 3, 79},  {7, 3, 1, 77},  {7, 4, 4, 74},                   //
    {8, 0, 2, 81},  {8, 2, 1, 79},  {8, 3, 1, 77},  {8, 4, 4, 76},   //
    {9, 0, 2, 74},  {9, 2, 1, 76},  {9, 3, 1, 77},  {9, 4, 4, 79},   //
    {10, 0, 3, 84}, {10, 3, 1, 83}, {10, 4, 2, 81}, {10, 6, 2, 76},  //
    {11, 0, 2, 77}, {11, 2, 2, 76}, {11, 4, 3, 74},
};

struct Hit {
    double beat;  // from the start of the chord
    double held;  // beats
    double velocity;
    int interval = 0;  // semitones above the chord's root (bass only)
};

// A lilting 3+3+2 comp on full bars; straight beats on the half-bar chords.
constexpr std::array kBarComp{Hit{0.0, 1.4, 0.9}, Hit{1.5, 1.4, 0.7}, Hit{3.0, 0.9, 0.75}};
constexpr std::array kHalfBarComp{Hit{0.0, 0.9, 0.85}, Hit{1.0, 0.9, 0.7}};
// Root, root, fifth, root; root then fifth on a half bar.
constexpr std::array kBarBass{Hit{0.0, 1.4, 1.0, 0}, Hit{1.5, 0.4, 0.6, 0}, Hit{2.0, 1.4, 0.85, 7}, Hit{3.5, 0.4, 0.6, 0}};
constexpr std::array kHalfBarBass{Hit{0.0, 0.9, 1.0, 0}, Hit{1.0, 0.9, 0.85, 7}};

std::span<const Hit> pattern(const Chord& chord, std::span<const Hit> bar, std::span<const Hit> halfBar) {
    return chord.beats >= 4.0 ? bar : halfBar;
}

std::size_t sampleAtBeat(double beat) { return sampleCount(beat * kSecondsPerBeat); }
double secondsOf(double beats) { return beats * kSecondsPerBeat; }

void addAt(Signal& loop, double beat, const Signal& note, float gain) { mixIntoLoop(loop, note, sampleAtBeat(beat), gain); }

Signal harmony(std::size_t length) {
    Signal out(length, 0.0f);
    for (const Chord& chord : kChords) {
        for (const Hit& hit : pattern(chord, kBarComp, kHalfBarComp))
            for (int pitch : chord.tones.voicing)
                addAt(out, chord.beat + hit.beat, electricPiano(midiToHz(pitch), secondsOf(hit.held), hit.velocity), 0.28f);
        for (int pitch : chord.tones.voicing) addAt(out, chord.beat, pad(midiToHz(pitch + 12), secondsOf(chord.beats)), 0.07f);
    }
    return out;
}

Signal melody(std::size_t length) {
    Signal out(length, 0.0f);
    for (const Note& note : kMelody) {
        const double beat = 4.0 * note.bar + 0.5 * note.eighth;
        const double hz = midiToHz(note.pitch);
        addAt(out, beat, mallet(hz, 0.9), 0.3f);
        addAt(out, beat, flute(hz, secondsOf(0.5 * note.eighths) - 0.05, 0.8), 0.2f);
    }
    // A dotted-eighth echo fills the gaps between phrases.
    processAsLoop(out, [](Signal& s) { applyEcho(s, secondsOf(0.75), 0.3f, 0.22f); });
    return out;
}

Signal bassAndKick(std::size_t length) {
    Signal out(length, 0.0f);
    for (const Chord& chord : kChords)
        for (const Hit& hit : pattern(chord, kBarBass, kHalfBarBass))
            addAt(out, chord.beat + hit.beat, bass(midiToHz(chord.tones.root + hit.interval), secondsOf(hit.held), hit.velocity), 0.42f);
    for (double beat = 0.0; beat < kLoopBeats; beat += 2.0) addAt(out, beat, kick(1.0), 0.45f);
    return out;
}

Signal percussion(std::size_t length) {
    Signal out(length, 0.0f);
    std::uint32_t seed = 1000;
    for (double beat = 1.0; beat < kLoopBeats; beat += 2.0) addAt(out, beat, snap(++seed, 1.0), 0.1f);
    for (int eighth = 0; eighth < static_cast<int>(2.0 * kLoopBeats); ++eighth)
        addAt(out, 0.5 * eighth, shaker(++seed, eighth % 2 == 1 ? 1.0 : 0.45), 0.08f);
    return out;
}

}  // namespace

Signal backgroundMusic() {
    const std::size_t length = sampleAtBeat(kLoopBeats);
    // Melody, chords and shaker share a room; the bass and kick stay dry and close.
    Signal spacious = melody(length);
    mixInto(spacious, harmony(length), 0, 1.0f);
    mixInto(spacious, percussion(length), 0, 1.0f);
    processAsLoop(spacious, [](Signal& s) { applyReverb(s, 0.6f, 0.3f); });

    Signal out = bassAndKick(length);
    mixInto(out, spacious, 0, 1.0f);
    processAsLoop(out, [](Signal& s) { soften(s, 9000.0); });
    return out;
}

}  // namespace sounds
