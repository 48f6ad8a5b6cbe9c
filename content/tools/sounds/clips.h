// Every sound the game ships, in the order the game's sound controller attaches its sources.
#pragma once

#include <span>

#include "content/tools/sounds/synth.h"

namespace sounds {

struct SoundClip {
    const char* fileName;
    Signal (*make)();
    double peakDbfs;  // effects sit near -3 dBFS; the music well under them
};

std::span<const SoundClip> soundClips();

}  // namespace sounds
