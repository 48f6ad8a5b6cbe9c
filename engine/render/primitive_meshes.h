// Simple shapes as mesh data, for placeholders, tests and benchmarks. All are centred on the
// origin, wound clockwise seen from outside, with outward normals and 0..1 texture coordinates
// per face (upright when seen from outside with +Y up).
#pragma once

#include "engine/assets/mesh_data.h"

namespace engine {

MeshData makeCube(float size);
// Upright along +Y; the caps map the texture as seen from above/below.
MeshData makeCylinder(float radius, float height, int segments);
// In the XY plane, facing -Z (towards a camera that looks along +Z).
MeshData makeQuad(float width, float height);

}  // namespace engine
