// Structural checks on a mesh: what a renderer and a physics shape builder rely on.
#pragma once

#include <cstddef>

#include "engine/assets/mesh_data.h"

struct MeshReport {
    std::size_t indexOutOfRange = 0;
    std::size_t nonUnitNormals = 0;
    std::size_t degenerateTriangles = 0;
    std::size_t openEdges = 0;     // used by one triangle only, or more than two
    std::size_t flippedEdges = 0;  // shared by two triangles that run it the same way
    std::size_t normalsAgainstFaces = 0;
    double volume = 0.0;  // positive when faces point outwards
};

// Vertices on the same spot count as one, so pieces split only for uvs or creases join up.
MeshReport checkMesh(const engine::MeshData& mesh);
