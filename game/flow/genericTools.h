// The four state tests every screen uses: by value or by a case-sensitive part of the value
// name, against the current or the previous state. "Store" matches exactly the three stores.
#pragma once

#include <string_view>

#include "game/flow/states.h"

struct genericTools {
    static bool stateCheck(states stateToCheck);
    static bool oldStateCheck(states stateToCheck);
    static bool stateCheckByString(std::string_view stateTypo);
    static bool oldStateCheckByString(std::string_view stateTypo);
};
