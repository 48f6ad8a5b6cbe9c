/*
 * Builds boxes by folding points into a running minimum and maximum, over a mesh's vertices or a
 * box's eight transformed corners. Points lying exactly on a face count as contained.
 */
#include "engine/render/scene/bounds.h"

#include <glm/common.hpp>

namespace engine {

bool Bounds::contains(const Vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

Bounds Bounds::of(const MeshData& mesh) {
    if (mesh.vertices.empty()) return {};
    // Starting from a real vertex rather than zero keeps the origin out of the box: vertices at x
    // = 2 and x = 5 give 2 to 5, not 0 to 5.
    Bounds box{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const Vertex& v : mesh.vertices) {
        box.min = glm::min(box.min, v.position);
        box.max = glm::max(box.max, v.position);
    }
    return box;
}

Bounds Bounds::transformed(const Mat4& transform) const {
    Bounds box;
    for (int i = 0; i < 8; ++i) {
        const Vec3 world(transform * glm::vec4(corner(i), 1.0f));
        box.min = i == 0 ? world : glm::min(box.min, world);
        box.max = i == 0 ? world : glm::max(box.max, world);
    }
    return box;
}

}  // namespace engine
