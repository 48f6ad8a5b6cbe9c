/*
 * Creates GPU objects on first request and caches them, meshes by data address and textures by
 * name; the upload queue fills the same caches ahead of drawing. Both paths go through mesh() and
 * texture(), so a piece that was drawn before its turn is simply skipped in the queue. Releasing
 * trims only the mesh cache, while textures stay.
 */
#include "engine/render/scene/gpu_assets.h"

#include "engine/assets/asset_library.h"
#include "engine/core/log.h"

namespace engine {

const Mesh* GpuAssets::mesh(const std::shared_ptr<const MeshData>& data) {
    if (!data) return nullptr;
    auto it = meshes_.find(data.get());
    if (it == meshes_.end()) it = meshes_.emplace(data.get(), MeshEntry{data, Mesh::create(*data)}).first;
    return &it->second.mesh;
}

// A missing or invalid image is stored as a null entry too, so later calls for that name end at
// the lookup instead of trying again.
const std::shared_ptr<const Texture>& GpuAssets::texture(std::string_view name) {
    static const std::shared_ptr<const Texture> none;
    if (name.empty()) return none;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    std::shared_ptr<const Texture> made;
    if (const std::shared_ptr<const Image> image = assets_ ? assets_->image(name) : nullptr) {
        Texture texture = Texture::create(image->width, image->height, image->pixels);
        if (texture.valid()) made = std::make_shared<const Texture>(std::move(texture));
    } else if (!assets_) {
        debugLog("[render] no asset library to find texture '" + std::string(name) + "'");
    }
    return textures_.emplace(std::string(name), std::move(made)).first->second;
}

void GpuAssets::uploadAheadStep(UploadAhead& ahead) {
    while (!ahead.empty()) {
        const UploadAhead::Piece& piece = ahead.front();
        if (piece.mesh) {
            // Noted before mesh() adds the entry; asked afterwards, the answer would always be yes
            // and one step could upload the whole queue.
            const bool here = meshes_.contains(piece.mesh.get());
            mesh(piece.mesh);
            ahead.pop();
            if (!here) return;
        } else if (textures_.contains(piece.texture)) {
            ahead.pop();
        } else {
            // Decoding and uploading each take a good part of a frame: one now, one the next time.
            if (!assets_ || assets_->holdsImage(piece.texture)) {
                // Without a library this stores a null entry, so the piece still leaves the queue.
                texture(piece.texture);
                ahead.pop();
            } else {
                // The piece stays at the front, to be taken up again by the next call.
                assets_->image(piece.texture);
            }
            return;
        }
    }
}

void GpuAssets::releaseUnused() {
    // A count of one means the cache's own reference is the last.
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.data.use_count() == 1; });
}

}  // namespace engine
