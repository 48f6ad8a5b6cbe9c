// What a rewarded video earns: the reward type ads_controller holds while it is requested and
// shown, and the coins of the extra-coin video.
#pragma once

#include <cstdint>

namespace rewardType {
inline constexpr std::int32_t kSecondLife = 1;           // the round continues (continue screen)
inline constexpr std::int32_t kExtraCoins = 2;           // kExtraCoinsAmount coins (home screen)
inline constexpr std::int32_t kDoubleGameOverCoins = 3;  // the round's coins once more (game over)

// Paid whatever the day's count of extra-coin rewards.
inline constexpr std::int32_t kExtraCoinsAmount = 10;
}  // namespace rewardType
