/*
 * Keeps a renderer's local bounds in step with its mesh, and the renderer itself in the enabled
 * list.
 */
#include "engine/render/scene/mesh_renderer.h"

#include "engine/render/scene/enabled_list.h"

namespace engine {

MeshRenderer::~MeshRenderer() { EnabledList<MeshRenderer>::remove(this); }

// Walks every vertex once here, so culling can read the stored box each frame.
void MeshRenderer::setMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    localBounds_ = mesh_ ? Bounds::of(*mesh_) : Bounds{};
}

void MeshRenderer::onEnable() { EnabledList<MeshRenderer>::add(this); }

void MeshRenderer::onDisable() { EnabledList<MeshRenderer>::remove(this); }

}  // namespace engine
