// The voices the game's sounds are played on. Each call gives one note starting at its first
// sample, release tail included. `held` is how long the note is held (seconds), `velocity` 0..1.
#pragma once

#include <cstdint>

#include "content/tools/sounds/synth.h"

namespace sounds {

// Soft FM electric piano: a round tone with a little bark on the attack.
Signal electricPiano(double hz, double held, double velocity);
// Wooden mallet (marimba-like): bright strike, quick mellow decay.
Signal mallet(double hz, double velocity);
// Breathy sine lead with a late, gentle vibrato.
Signal flute(double hz, double held, double velocity);
// Round plucked bass.
Signal bass(double hz, double held, double velocity);
// Slow, warm pad for sustained chord tones.
Signal pad(double hz, double held);
// FM brass: brightness (about 1..4) follows loudness as in a real horn.
Signal brass(double hz, double held, double brightness);
// A muted trombone whose pitch sinks by `sagSemitones` over the note and whose plunger mute
// opens and closes ("wah"); `wobble` adds a slow, sorry vibrato.
Signal trombone(double hz, double held, double sagSemitones, double wobble);
// Struck metal bar: a chime that rings for about `ring` seconds.
Signal bell(double hz, double ring, double velocity);

// Percussion.
Signal kick(double velocity);
Signal shaker(std::uint32_t seed, double velocity);
Signal snap(std::uint32_t seed, double velocity);

}  // namespace sounds
