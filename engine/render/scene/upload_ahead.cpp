/*
 * Appends pieces in call order, each with just one of its two fields filled, so a reader can tell
 * the kind by testing the mesh.
 */
#include "engine/render/scene/upload_ahead.h"

namespace engine {

void UploadAhead::addMesh(std::shared_ptr<const MeshData> mesh) {
    if (mesh) pieces_.push_back({.mesh = std::move(mesh)});
}

void UploadAhead::addTexture(std::string name) {
    if (!name.empty()) pieces_.push_back({.texture = std::move(name)});
}

}  // namespace engine
