// How the game names an item in a sentence: its name followed by its kind ("Candy Stripes
// Wallpaper"), unless the name already ends with the kind ("Butter Pancake", never "Butter
// Pancake Pancake").
#pragma once

#include <string>
#include <string_view>

#include "game/store/Types.h"

std::string itemWithKind(std::string_view name, Types type);
// "12 x Golden Pancakes", "1 x Cherry Pie".
std::string itemsCounted(int count, std::string_view name, Types type);
