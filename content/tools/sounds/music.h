// The background tune: a gentle 100 bpm piece in C major, twelve bars long (28.8 s), written
// so that its end runs straight into its start when it loops.
#pragma once

#include "content/tools/sounds/synth.h"

namespace sounds {

Signal backgroundMusic();

}  // namespace sounds
