// The screen states. Numbers and names are fixed: store-selector entries refer to states by
// number, and the name tests of genericTools read the value names.
#pragma once

#include <cstdint>
#include <string_view>

enum class states : std::int32_t {
    loading_Scr = 0,
    dailyReward_Scr = 1,
    home_Scr = 2,
    gameplay_Scr = 3,
    continue_Scr = 4,
    gameOver_Scr = 5,
    storeSelector_Scr = 6,
    foodStore_Scr = 7,
    toppingStore_Scr = 8,
    wallStore_Scr = 9,
    settings_Scr = 10,
    closeGame_Scr = 11,
    about_Scr = 12,
    stats_Scr = 14,
    lookingAd_Scr = 15,
    newItemPresentation = 16,
};

// The value name ("foodStore_Scr"); the unused 13 reads "13", any other number outside the
// enumeration "?", so a log line never shows a name a state does not have.
std::string_view stateName(states state);
