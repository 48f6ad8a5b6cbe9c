// A grid that lays its children in one column in portrait and two side by side in landscape:
// the menus' sections and the daily reward's week.
#pragma once

#include "engine/ui/grid_layout_group.h"

namespace engine {
class SceneNode;
}

namespace content::screens {

engine::GridLayoutGroup& twoColumnsInLandscape(engine::SceneNode& node, engine::Vec2 cell, engine::Vec2 spacing, int padding = 0);

}  // namespace content::screens
