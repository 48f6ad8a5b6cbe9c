// GPU copies of the content the scene draws: meshes uploaded from shared MeshData and
// textures made from texture assets by name, each once. Needs the current GL context for its
// whole life. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/scene/upload_ahead.h"
#include "engine/render/texture.h"

namespace engine {

class AssetLibrary;

class GpuAssets {
public:
    // Without a library every texture name is missing (drawn white).
    explicit GpuAssets(AssetLibrary* assets) : assets_(assets) {}

    // The uploaded mesh for that data (uploaded the first time); null for null data. Invalid
    // data gives a mesh that draws nothing. The data stays alive while its mesh is kept.
    const Mesh* mesh(const std::shared_ptr<const MeshData>& data);
    // The texture of that asset (sRGB, repeating, mipmapped); null when there is none.
    const std::shared_ptr<const Texture>& texture(std::string_view name);

    // Passes over the list's pieces already here, then does one costly step of the next: a
    // mesh's upload, a texture's decode, or (a later call) its upload.
    void uploadAheadStep(UploadAhead& ahead);

    // Drops meshes whose data no one else holds any more: they can never be asked for again.
    void releaseUnused();

    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t textureCount() const { return textures_.size(); }

private:
    struct MeshEntry {
        std::shared_ptr<const MeshData> data;
        Mesh mesh;
    };

    AssetLibrary* assets_;
    // Keyed by the data's address; the entry holds the data, so the address is not reused.
    std::unordered_map<const MeshData*, MeshEntry> meshes_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
};

}  // namespace engine
