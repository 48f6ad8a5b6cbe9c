// The food models. Each is centred on the origin, sits on a flat bottom and has a top flat
// enough to carry the next item of a stack; uvs follow food_layout.h. A round draws dozens
// of them at once, on phones and on software rasterisers alike (where every triangle costs the
// main thread), so each keeps to about 0.8k-1.9k triangles: outlines fine enough to stay round
// at its size on screen, few rings where the surface is nearly flat or hidden by the next item,
// and small features (chips, lattice strips) as separate little pieces rather than a dense grid.
#pragma once

#include "engine/assets/mesh_data.h"

namespace content {

enum class FoodShape {
    Pancake,        // soft disc, slightly domed, rounded edge
    PancakeButter,  // the same with a pat of butter on top
    PieLattice,     // crimped crust rim around a filling under a woven lattice
    PieCrust,       // crimped rim and a domed top crust
    PieCustard,     // crimped rim around a smooth, flat filling
    Waffle,         // square Belgian waffle with a 5 x 5 grid of pockets
    Pizza,          // thin base with a puffy raised crust
    Cookie,         // lumpy disc with raised chips
};

engine::MeshData buildFoodMesh(FoodShape shape);

}  // namespace content
