/*
 * Turns a state's number into its name through a table.
 */
#include "game/flow/states.h"

#include <array>

std::string_view stateName(states state) {
    // Position is the number, so "13" must stay for stats_Scr to sit at 14.
    static constexpr std::array<std::string_view, 17> names = {
        "loading_Scr",   "dailyReward_Scr",  "home_Scr",           "gameplay_Scr", "continue_Scr",  "gameOver_Scr", "storeSelector_Scr",
        "foodStore_Scr", "toppingStore_Scr", "wallStore_Scr",      "settings_Scr", "closeGame_Scr", "about_Scr",    "13",
        "stats_Scr",     "lookingAd_Scr",    "newItemPresentation"};
    // A negative number becomes a huge index.
    auto index = static_cast<std::size_t>(state);
    return index < names.size() ? names[index] : std::string_view("?");
}
