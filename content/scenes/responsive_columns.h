// A grid that lays its children in one column in portrait and two side by side in landscape,
// each row as tall as its content: the menus' sections.
#pragma once

#include "engine/ui/grid_layout_group.h"

namespace engine {
class SceneNode;
}

namespace content::screens {

engine::GridLayoutGroup& twoColumnsInLandscape(engine::SceneNode& node, float cellWidth, engine::Vec2 spacing, int padding = 0);

}  // namespace content::screens
