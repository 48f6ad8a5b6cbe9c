// An axis-aligned box, e.g. around a mesh in its own space or a renderer in the world.
#pragma once

#include "engine/assets/mesh_data.h"
#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool contains(const Vec3& point) const;
    // One of the eight corners: bit 0 of index picks max.x, bit 1 max.y, bit 2 max.z.
    Vec3 corner(int index) const { return {(index & 1) ? max.x : min.x, (index & 2) ? max.y : min.y, (index & 4) ? max.z : min.z}; }

    // The box around every vertex; a zero box at the origin for empty data.
    static Bounds of(const MeshData& mesh);
    // The box around this box's eight corners after the transform.
    Bounds transformed(const Mat4& transform) const;
};

}  // namespace engine
