// The kinds of catalogue items. The enumerator's name is the label the player reads ("Pancake",
// "Wallpaper"), and the food kinds pick the play counter a finished round adds to.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class Types : std::int32_t {
    StickyTopping = 0,  // reserved
    Topping = 1,        // reserved
    Wallpaper = 2,
    Table = 3,  // reserved
    Pancake = 4,
    Pie = 5,
    Waffle = 6,
    Pizza = 7,
    Cookie = 8,
};

// The enumerator's name; "" for a value outside the enumeration.
std::string_view typeName(Types type);
// The kind with exactly that name (case-sensitive), if any.
std::optional<Types> typeFromName(std::string_view name);
// Pancake to Cookie: the kinds that are stacked.
bool isFoodType(Types type);
