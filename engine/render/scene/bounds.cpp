#include "engine/render/scene/bounds.h"

#include <glm/common.hpp>

namespace engine {

bool Bounds::contains(const Vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

Bounds Bounds::of(const MeshData& mesh) {
    if (mesh.vertices.empty()) return {};
    Bounds box{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const Vertex& v : mesh.vertices) {
        box.min = glm::min(box.min, v.position);
        box.max = glm::max(box.max, v.position);
    }
    return box;
}

Bounds Bounds::transformed(const Mat4& transform) const {
    Bounds box;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
        const Vec3 world(transform * glm::vec4(local, 1.0f));
        box.min = corner == 0 ? world : glm::min(box.min, world);
        box.max = corner == 0 ? world : glm::max(box.max, world);
    }
    return box;
}

}  // namespace engine
