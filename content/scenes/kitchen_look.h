// The parts of the kitchen made in code rather than by the model generator: the cupboard
// fronts under the table top, and the soft shade our shadowless renderer cannot draw.
#pragma once

#include <memory>

#include "engine/assets/mesh_data.h"
#include "engine/render/scene/mesh_renderer.h"

namespace engine {
class SceneNode;
}

namespace content {

// A renderer of the mesh (null: nothing drawn) with the texture asset named ("": none).
engine::MeshRenderer& addModel(engine::SceneNode& node, std::shared_ptr<const engine::MeshData> mesh, const char* texture);

// Drawers and doors under the top of a table made by the generator (top surface y = 0, front
// edge at z = -2.6), with the shade under its overhang and along the wall behind it.
void addCupboards(engine::SceneNode& table);
// Shade on the table around the foot of a plate standing at the node's origin.
void addPlateShadow(engine::SceneNode& node);

}  // namespace content
