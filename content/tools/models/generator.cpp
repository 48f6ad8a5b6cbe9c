// The game's models and textures, all made here from code.
//
// Sizes are in units (the engine's metres-like length); x is width, y height, z depth.
// Foods are centred on the origin with flat bottoms and tops flat enough to stack on:
//   pancake          soft domed disc with a rounded edge          1.82 x 0.30 x 1.81
//   pancake_butter   the same with a pat of butter on top         1.82 x 0.34 x 1.81
//   pie_lattice      crimped crust bead, lattice over the filling 1.94 x 0.41 x 1.91
//   pie_crust        crimped crust bead, domed top crust          1.94 x 0.41 x 1.91
//   pie_custard      crimped crust bead, smooth flat filling      1.94 x 0.41 x 1.91
//   waffle           square Belgian waffle, 5 x 5 pockets         1.68 x 0.28 x 1.68
//   pizza            thin base, puffy raised crust                1.99 x 0.24 x 2.01
//   cookie           lumpy disc with chips standing proud         1.66 x 0.27 x 1.65
// Kitchen and showroom:
//   plate            shallow plate, flat well of radius 1.05 at y 0.07, bottom at y 0
//                                                                 2.89 x 0.15 x 2.89
//   table            wooden table, top surface at y 0, reaching back to z 1.55
//                                                                 9.00 x 2.92 x 4.15
//   wall             flat panel facing +Y (x -1..1, z 0..5); the wall's fixed transform
//                    in the scene stands it up 31.6 wide and 79 tall at z 1.6, behind the
//                    table, from y -4.5 up to y 74.5                  2.00 x 0.01 x 5.00
//   crown            small gold crown, five points and gems, about the origin
//                                                                 0.75 x 0.41 x 0.75
//   wallpaper_roll   roll lying along X with a strip unrolled     1.60 x 0.28 x 0.69
//   stand            display pedestal, top at y 1                 1.92 x 1.00 x 1.92
//                    (a food or roll held 1.1 above it at scale 0.7, as the showroom
//                    holds them, rests on that top)
// Textures: one per food (512 x 640, see food_layout.h), ten tiling wallpapers (512), the
// plate, table wood, crown gold and stand, and a 256 x 256 thumbnail with a transparent
// background for every food and wallpaper; the app's icon at 192 and 512 (icons/, for the
// browser's page). models/manifest.json lists every file with its kind, and the foods and
// wallpapers with the files each one uses.
#include "content/tools/models/generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/tools/models/app_icon.h"
#include "content/tools/models/content_list.h"
#include "content/tools/models/mesh_builder.h"
#include "content/tools/models/thumbnails.h"
#include "engine/assets/asset_log.h"
#include "engine/assets/file_bytes.h"
#include "engine/assets/obj_io.h"
#include "engine/assets/png_io.h"

namespace content {
namespace {

// The painters lay textures out with v = 0 on the picture's top row; the engine and the
// renderer count v up from the bottom row.
engine::MeshData withBottomOriginUvs(engine::MeshData mesh) {
    for (engine::Vertex& v : mesh.vertices) v.uv.y = 1.0f - v.uv.y;
    return mesh;
}

using Json = nlohmann::ordered_json;

// Runs job(0) .. job(count - 1) on all cores. Jobs only touch their own slot, so the result
// does not depend on the order they run in.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            job(i);
        }
    };
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, count);
    std::vector<std::jthread> pool;
    for (std::size_t t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
}

struct Model {
    std::string name;
    std::function<MeshData()> build;
    MeshData mesh;
};

struct Picture {
    std::string path;  // relative to the content folder
    std::string kind;
    std::function<engine::Image()> paint;
    engine::Image image;
};

std::string modelPath(std::string_view name) { return "models/" + std::string(name) + ".obj"; }
std::string texturePath(std::string_view name) { return "textures/" + std::string(name) + ".png"; }
std::string thumbnailPath(std::string_view name) { return "textures/thumbnails/" + std::string(name) + ".png"; }
std::string wallpaperName(std::string_view name) { return "wallpaper_" + std::string(name); }

std::vector<Model> allModels() {
    std::vector<Model> models;
    for (const FoodEntry& food : foodEntries()) {
        const bool known = std::any_of(models.begin(), models.end(), [&](const Model& m) { return m.name == food.mesh; });
        if (!known) {
            models.push_back({std::string(food.mesh), [shape = food.shape] { return buildFoodMesh(shape); }, {}});
        }
    }
    for (const PropEntry& prop : propEntries()) {
        models.push_back({std::string(prop.name), prop.build, {}});
    }
    return models;
}

std::vector<Picture> allTextures() {
    std::vector<Picture> pictures;
    for (const FoodEntry& food : foodEntries()) {
        pictures.push_back({texturePath(food.name), "food_texture", [look = food.look] { return paintFoodTexture(look); }, {}});
    }
    for (const WallpaperEntry& wall : wallpaperEntries()) {
        pictures.push_back(
            {texturePath(wallpaperName(wall.name)), "wallpaper_texture", [design = wall.design] { return paintWallpaper(design); }, {}});
    }
    for (const PropEntry& prop : propEntries()) {
        if (prop.paint) {
            pictures.push_back({texturePath(prop.texture), "prop_texture", prop.paint, {}});
        }
    }
    return pictures;
}

const MeshData& meshNamed(const std::vector<Model>& models, std::string_view name) {
    return std::find_if(models.begin(), models.end(), [&](const Model& m) { return m.name == name; })->mesh;
}

const engine::Image& imageAt(const std::vector<Picture>& pictures, const std::string& path) {
    return std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p) { return p.path == path; })->image;
}

std::vector<Picture> allThumbnails(const std::vector<Model>& models, const std::vector<Picture>& textures) {
    std::vector<Picture> thumbnails;
    for (const FoodEntry& food : foodEntries()) {
        const MeshData* mesh = &meshNamed(models, food.mesh);
        const engine::Image* texture = &imageAt(textures, texturePath(food.name));
        thumbnails.push_back({thumbnailPath(food.name), "thumbnail", [mesh, texture] { return renderThumbnail(*mesh, *texture); }, {}});
    }
    const MeshData* roll = &meshNamed(models, "wallpaper_roll");
    for (const WallpaperEntry& wall : wallpaperEntries()) {
        const engine::Image* texture = &imageAt(textures, texturePath(wallpaperName(wall.name)));
        thumbnails.push_back({thumbnailPath(wallpaperName(wall.name)),
                              "thumbnail",
                              [roll, texture] {
                                  ThumbnailStyle style;
                                  style.elevationDegrees = 30.0f;
                                  style.azimuthDegrees = -28.0f;
                                  // In the kitchen's honey-coloured light, so that a roll has the
                                  // colour its wallpaper has on the wall.
                                  style.tint = {1.0f, 0.9f, 0.78f};
                                  return renderThumbnail(*roll, *texture, style);
                              },
                              {}});
    }
    return thumbnails;
}

std::vector<Picture> allIcons(const std::vector<Model>& models, const std::vector<Picture>& textures) {
    const auto layer = [&](std::string_view mesh, std::string_view texture) {
        return IconLayer{&meshNamed(models, mesh), &imageAt(textures, texturePath(texture))};
    };
    const IconLayer plate = layer("plate", "plate");
    const std::vector<IconLayer> stack = {layer("pancake", "pancake_golden"), layer("pancake", "pancake_blueberry"),
                                          layer("pancake", "pancake_golden"), layer("pancake", "pancake_syrup")};
    std::vector<Picture> icons;
    for (int size : {192, 512}) {
        icons.push_back({"icons/stackorama_" + std::to_string(size) + ".png",
                         "app_icon",
                         [size, plate, stack] { return renderAppIcon(size, plate, stack); },
                         {}});
    }
    return icons;
}

Json rounded(glm::vec3 v) {
    const auto r = [](float x) { return std::round(static_cast<double>(x) * 1e4) / 1e4 + 0.0; };
    return Json::array({r(v.x), r(v.y), r(v.z)});
}

Json manifest(const std::vector<Model>& models, const std::vector<Picture>& pictures) {
    Json foods = Json::array();
    for (const FoodEntry& food : foodEntries()) {
        foods.push_back({{"name", food.name},
                         {"type", food.type},
                         {"title", food.title},
                         {"mesh", modelPath(food.mesh)},
                         {"texture", texturePath(food.name)},
                         {"thumbnail", thumbnailPath(food.name)}});
    }
    Json wallpapers = Json::array();
    for (const WallpaperEntry& wall : wallpaperEntries()) {
        wallpapers.push_back({{"name", wall.name},
                              {"type", "Wallpaper"},
                              {"title", wall.title},
                              {"mesh", modelPath("wallpaper_roll")},
                              {"texture", texturePath(wallpaperName(wall.name))},
                              {"thumbnail", thumbnailPath(wallpaperName(wall.name))},
                              {"uiContrast", wall.dark},
                              {"tiling", {wall.tiling.x, wall.tiling.y}}});
    }
    Json props = Json::array();
    for (const PropEntry& prop : propEntries()) {
        Json entry = {{"name", prop.name}, {"mesh", modelPath(prop.name)}};
        if (prop.paint) {
            entry["texture"] = texturePath(prop.texture);
        } else {
            entry["textureFromWallpaper"] = true;
        }
        props.push_back(entry);
    }
    Json modelList = Json::array();
    Json files = Json::array();
    for (const Model& model : models) {
        const Bounds b = boundsOf(model.mesh);
        modelList.push_back({{"name", model.name},
                             {"path", modelPath(model.name)},
                             {"vertices", model.mesh.vertices.size()},
                             {"triangles", model.mesh.indices.size() / 3},
                             {"boundsMin", rounded(b.min)},
                             {"boundsMax", rounded(b.max)}});
        files.push_back({{"path", modelPath(model.name)}, {"kind", "mesh"}});
    }
    for (const Picture& picture : pictures) {
        files.push_back({{"path", picture.path}, {"kind", picture.kind}, {"width", picture.image.width}, {"height", picture.image.height}});
    }
    return {{"about", "Generated by content/tools/models; paths are relative to the content folder."},
            {"foods", foods},
            {"wallpapers", wallpapers},
            {"props", props},
            {"models", modelList},
            {"files", files}};
}

}  // namespace

bool generateContent(const std::filesystem::path& contentDir) {
    std::error_code error;
    std::filesystem::create_directories(contentDir / "textures" / "thumbnails", error);
    std::filesystem::create_directories(contentDir / "models", error);
    std::filesystem::create_directories(contentDir / "icons", error);
    if (error) {
        engine::logAssetFailure("MODELS", "cannot create folders under " + contentDir.string() + ": " + error.message());
        return false;
    }

    std::vector<Model> models = allModels();
    std::vector<Picture> pictures = allTextures();
    const std::size_t modelCount = models.size();
    parallelFor(modelCount + pictures.size(), [&](std::size_t i) {
        if (i < modelCount) {
            models[i].mesh = models[i].build();
        } else {
            pictures[i - modelCount].image = pictures[i - modelCount].paint();
        }
    });
    // Rendered from the models and textures just made.
    std::vector<Picture> rendered = allThumbnails(models, pictures);
    for (Picture& icon : allIcons(models, pictures)) rendered.push_back(std::move(icon));
    parallelFor(rendered.size(), [&](std::size_t i) { rendered[i].image = rendered[i].paint(); });
    pictures.insert(pictures.end(), std::make_move_iterator(rendered.begin()), std::make_move_iterator(rendered.end()));

    std::vector<char> written(modelCount + pictures.size(), 0);
    parallelFor(written.size(), [&](std::size_t i) {
        written[i] = i < modelCount ? engine::writeObj(contentDir / modelPath(models[i].name), withBottomOriginUvs(models[i].mesh),
                                                       "Stackorama " + models[i].name)
                                    : engine::writePng(contentDir / pictures[i - modelCount].path, pictures[i - modelCount].image);
    });
    const std::string text = manifest(models, pictures).dump(2) + "\n";
    const bool manifestWritten = engine::writeFileBytes(contentDir / "models" / "manifest.json",
                                                        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "MODELS");
    return manifestWritten && std::all_of(written.begin(), written.end(), [](char ok) { return ok != 0; });
}

}  // namespace content
