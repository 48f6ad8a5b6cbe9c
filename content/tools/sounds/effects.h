// The game's nine sound effects, each short and dry enough to repeat often. Levels are set
// afterwards by the clip list, so each is made at whatever loudness is natural to build it.
#pragma once

#include "content/tools/sounds/synth.h"

namespace sounds {

Signal tapDrop();       // soft wooden tap: the player taps to drop
Signal itemImpact();    // soft thud with a squash: a falling item lands on something
Signal itemFall();      // falling whoosh: an item is let go
Signal newHighScore();  // short brass fanfare with sparkle
Signal gameOver();      // sad trombone, four falling notes
Signal buttonPress();   // bright, quick pop
Signal tipCoin();       // two-note coin chime
Signal itemPurchase();  // rising mallet-and-bell jingle
Signal buttonUndo();    // falling "back" blip, softer than the press

}  // namespace sounds
