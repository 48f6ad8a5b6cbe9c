// What confirming the notification pop-up does: the goal its callers raise _ShowPopup with and
// finalGoal holds until the player answers.
#pragma once

#include <cstdint>

namespace popupGoal {
inline constexpr std::int32_t kNone = 0;          // nothing pending; a pop-up raised with it shows nothing
inline constexpr std::int32_t kCoinReward = 1;    // pay the amount in coins
inline constexpr std::int32_t kBuyItem = 2;       // buy the item on display
inline constexpr std::int32_t kDoubledCoins = 3;  // pay the round's coins once more
}  // namespace popupGoal
