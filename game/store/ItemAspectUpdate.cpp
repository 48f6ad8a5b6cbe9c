/*
 * Changes a model's mesh, material and height together, and refits the body's collider so that
 * physics matches what is shown.
 */
#include "game/store/ItemAspectUpdate.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float kTallScale = 1.5f;

}  // namespace

void ItemAspectUpdate::UpdateAspect(std::shared_ptr<const engine::MeshData> _newMesh, const engine::SurfaceMaterial& _newMaterial,
                                    bool _scale1_5) {
    const float heightScale = _scale1_5 ? kTallScale : 1.0f;
    // Has to run before setMesh, which moves _newMesh away. A null or empty mesh has no bounds to
    // fit, so the old collider stays.
    if (_fittedBody && _newMesh && !_newMesh->empty()) _fittedBody->setCollider(fittedCollider(*_newMesh, heightScale, _fittedRadiusShare));
    if (engine::MeshRenderer* filter = _modelMeshFilter.get()) {
        filter->setMesh(std::move(_newMesh));
        filter->node().setLocalScale({1.0f, heightScale, 1.0f});
    }
    if (engine::MeshRenderer* renderer = _modelMeshRenderer.get()) renderer->setMaterial(_newMaterial);
}

// Needs at least one vertex, or low and high keep their inverted start values. Bounds of 2.0 by
// 0.4 by 2.2 with heightScale 1.5 and radiusShare 0.8 give radius 0.25 * 4.2 * 0.8 = 0.84 and
// height 0.6.
engine::Collider ItemAspectUpdate::fittedCollider(const engine::MeshData& mesh, float heightScale, float radiusShare) {
    engine::Vec3 low(std::numeric_limits<float>::max());
    engine::Vec3 high(std::numeric_limits<float>::lowest());
    for (const engine::Vertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    const engine::Vec3 size = high - low;
    const engine::Vec3 centre = 0.5f * (low + high);
    engine::Collider collider;
    // The average of the two widths: a round food's bounds, without the odd bump of its rim.
    collider.shape = engine::CylinderCollider{0.25f * (size.x + size.z) * radiusShare, size.y * heightScale};
    collider.offset = {centre.x, centre.y * heightScale, centre.z};
    return collider;
}
