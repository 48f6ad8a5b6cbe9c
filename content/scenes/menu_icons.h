// Pictures of the menus, drawn in code: the top bar's icons (white, tinted by the image) and
// the pop-up's coin.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/sprite.h"

namespace content {

// By the indices the game uses: 6 a gear (settings, about, close the game), 7 a shopping bag
// (the store), 12 a bar chart (stats); the others are empty.
std::vector<std::shared_ptr<engine::Sprite>> topBarIcons();
// A gold coin with its rim, in its own colours.
std::shared_ptr<engine::Sprite> coinPicture();

}  // namespace content
