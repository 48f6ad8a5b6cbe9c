// The game's generated content, found by name: models/<name>.obj, textures/<name>.png and
// sounds/<name>.wav under one content folder.
//
//     AssetLibrary assets(contentFolder);
//     std::shared_ptr<const MeshData> plate = assets.mesh("plate");
//     std::shared_ptr<const Image> wallpaper = assets.image("wallpaper_mint_polka");
//
// Each file is read once and shared by every caller. A missing, unreadable or malformed file
// logs one tagged line ("ASSETS:", or the codec's own "OBJ:"/"PNG:") the first time it is
// asked for and gives null from then on, so a bad asset is skipped, never fatal. Names are
// relative paths without extension ("thumbnails/pie_apple"); a name that would leave the
// content folder is refused. Needs no GL. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/image.h"
#include "engine/assets/mesh_data.h"

namespace engine {

enum class AssetKind { Model, Texture, Sound };

class AssetLibrary {
public:
    explicit AssetLibrary(std::filesystem::path contentFolder);

    const std::filesystem::path& contentFolder() const { return root_; }

    std::shared_ptr<const MeshData> mesh(std::string_view name);
    std::shared_ptr<const Image> image(std::string_view name);
    // Whether that picture was already asked for (so image() reads nothing).
    bool holdsImage(std::string_view name) const { return images_.contains(name); }

    // The file a name stands for; empty for a refused name.
    std::filesystem::path pathOf(AssetKind kind, std::string_view name) const;
    bool exists(AssetKind kind, std::string_view name) const;

    // Forgets every cached file (callers keep what they hold); the next request reads again.
    void clear();

private:
    template <class T, class Read>
    std::shared_ptr<const T> cached(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache, AssetKind kind,
                                    std::string_view name, Read read);

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> meshes_;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> images_;
};

// The file at `relative` in the content folder of the running engine's asset library; empty
// when no engine runs or it has no library.
std::filesystem::path activeContentFile(const std::filesystem::path& relative);

// True for a name that stays inside the content folder: relative, no "..", no backslash.
bool isSafeAssetName(std::string_view name);

}  // namespace engine
