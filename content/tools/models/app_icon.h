// The game's icon on a phone's home screen and in the browser's tab: pancakes stacked on the
// game's plate, drawn from its own models and textures over the page's cream. The stack keeps
// inside the middle circle that every launcher's mask leaves whole, so one picture serves as
// a plain and as a maskable icon.
#pragma once

#include <vector>

#include "content/tools/models/mesh_builder.h"
#include "engine/assets/image.h"

namespace content {

struct IconLayer {
    const MeshData* mesh;
    const engine::Image* texture;
};

// `stack` from the bottom up; `size` is the square picture's side in pixels.
engine::Image renderAppIcon(int size, const IconLayer& plate, const std::vector<IconLayer>& stack);

}  // namespace content
