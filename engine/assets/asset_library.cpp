/*
 * Turns an asset name into a file under the content folder and keeps each decoded mesh or image
 * for later callers. A request goes through cached(), which looks in the map, asks pathOf() for
 * the file, lets the codec's reader decode it and stores the result, null included. pathOf()
 * refuses a name before a path is built from it, so the name check comes ahead of any disk access.
 * The maps are changed without locking, so calls must not overlap across threads.
 */
#include "engine/assets/asset_library.h"

#include <system_error>
#include <utility>

#include "engine/assets/asset_log.h"
#include "engine/assets/obj_io.h"
#include "engine/assets/png_io.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "ASSETS";

struct KindInfo {
    const char* folder;
    const char* extension;
    const char* noun;
    const char* otherExtension = nullptr;  // where the first is missing
};

KindInfo infoOf(AssetKind kind) {
    switch (kind) {
    case AssetKind::Model:
        return {"models", ".obj", "model"};
    // The browser's content has opaque textures as JPEG and its sounds as Ogg Vorbis.
    case AssetKind::Texture:
        return {"textures", ".png", "texture", ".jpg"};
    case AssetKind::Sound:
        return {"sounds", ".wav", "sound", ".ogg"};
    }
    // Reached only by a value outside the enumerators; the empty folder and extension keep the
    // struct's pointers non-null.
    return {"", "", "asset"};
}

}  // namespace

bool isSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    // The explicit length 3 is needed because the set holds a NUL, where a plain C string would
    // end, leaving the colon out.
    if (name.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos) return false;
    std::size_t start = 0;
    // Checks the name part by part: "thumbnails/pie_apple" gives "thumbnails" at 0 and "pie_apple"
    // at 11, then start passes the size and the loop ends. A doubled slash shows up as an empty
    // part and is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

AssetLibrary::AssetLibrary(std::filesystem::path contentFolder) : root_(std::move(contentFolder)) {}

std::filesystem::path activeContentFile(const std::filesystem::path& relative) {
    const Engine* engine = Engine::active();
    const AssetLibrary* assets = engine ? engine->service<AssetLibrary>() : nullptr;
    return assets ? assets->contentFolder() / relative : std::filesystem::path();
}

std::filesystem::path AssetLibrary::pathOf(AssetKind kind, std::string_view name) const {
    if (!isSafeAssetName(name)) return {};
    const KindInfo info = infoOf(kind);
    std::filesystem::path path = root_ / info.folder / (std::string(name) + info.extension);
    std::error_code error;
    // The second extension counts only if that file is really there. With neither present the
    // first path is returned, so the caller's log line names the usual file. The error_code
    // overloads make a failed lookup read as "missing" instead of throwing.
    if (info.otherExtension && !std::filesystem::exists(path, error)) {
        std::filesystem::path other = root_ / info.folder / (std::string(name) + info.otherExtension);
        if (std::filesystem::exists(other, error)) return other;
    }
    return path;
}

bool AssetLibrary::exists(AssetKind kind, std::string_view name) const {
    const std::filesystem::path path = pathOf(kind, name);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

template <class T, class Read>
std::shared_ptr<const T> AssetLibrary::cached(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache, AssetKind kind,
                                              std::string_view name, Read read) {
    // A hit may hold null: that is a remembered failure, returned without touching the disk or
    // logging again.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const T> loaded;
    const std::filesystem::path path = pathOf(kind, name);
    if (path.empty()) {
        logAssetFailure(kTag, std::string("refused ") + infoOf(kind).noun + " name '" + std::string(name) + "'");
    } else if (!exists(kind, name)) {
        logAssetFailure(kTag, std::string("no ") + infoOf(kind).noun + " '" + std::string(name) + "' at " + path.string());
    } else if (T value = read(path); !value.empty()) {
        // A failed decode has already logged its own tagged line.
        loaded = std::make_shared<const T>(std::move(value));
    }
    // Failures are stored too, which is what limits each bad name to one log line; only clear()
    // makes it be tried again.
    cache.emplace(std::string(name), loaded);
    return loaded;
}

std::shared_ptr<const MeshData> AssetLibrary::mesh(std::string_view name) {
    return cached(meshes_, AssetKind::Model, name, [](const std::filesystem::path& p) { return readObj(p); });
}

std::shared_ptr<const Image> AssetLibrary::image(std::string_view name) {
    return cached(images_, AssetKind::Texture, name, [](const std::filesystem::path& p) { return readPng(p); });
}

void AssetLibrary::clear() {
    meshes_.clear();
    images_.clear();
}

}  // namespace engine
