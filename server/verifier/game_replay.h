// The verifier's re-play: the game's own headless round, as `stackorama replay verify` plays it.
#pragma once

#include "server/verifier/verifier.h"

namespace verifier {

// Plays `replay` again in this build of the game and says what it came to.
Replayed replayInTheGame(const std::string& replay);

}  // namespace verifier
