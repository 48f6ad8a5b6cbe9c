// The buttons a round's inputs name: the drop, the pause and the way back to play, the
// continue screen's three ways on, a clip's end card, the pop-up's two answers, and what the
// pause panel offers. One table, read both ways: the recorder names a pressed button, a
// replay finds the button a code names.
#pragma once

#include <optional>

#include "engine/ui/button.h"
#include "game/replay/replayFile.h"

class buttonsController;

namespace replay {

inline constexpr int kRoundButtons = 15;

// The button of a tap or click code, in this run; null when it is not there now (a clip not
// playing).
engine::Button* buttonOf(const buttonsController& buttons, RoundInput input);
// The table's place of a button, or none for a button no round's input names.
std::optional<int> placeOf(const buttonsController& buttons, const engine::Button& button);

inline RoundInput tapOf(int place) { return static_cast<RoundInput>(static_cast<int>(RoundInput::tapDrop) + place); }
inline RoundInput clickOf(int place) { return static_cast<RoundInput>(static_cast<int>(RoundInput::clickDrop) + place); }
inline bool isTap(RoundInput input) { return input >= RoundInput::tapDrop && input < RoundInput::clickDrop; }
inline bool isClick(RoundInput input) { return input >= RoundInput::clickDrop && input < RoundInput::keySpace; }
inline int placeIn(RoundInput input) {
    return static_cast<int>(input) - static_cast<int>(isTap(input) ? RoundInput::tapDrop : RoundInput::clickDrop);
}

}  // namespace replay
