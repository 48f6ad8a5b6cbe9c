// Everything the generator makes, by name. The names are the files' names and what the game's
// catalogue refers to, so entries are only ever added, never renamed.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "content/tools/models/food_models.h"
#include "content/tools/models/food_textures.h"
#include "content/tools/models/wallpapers.h"

namespace content {

struct FoodEntry {
    std::string_view name;   // texture and thumbnail name
    std::string_view type;   // the catalogue's item kind
    std::string_view title;  // a suggested display name
    std::string_view mesh;   // model name
    FoodShape shape;
    FoodLook look;
};

struct WallpaperEntry {
    std::string_view name;
    std::string_view title;
    WallpaperDesign design;
    bool dark;         // texts over it should turn white
    glm::vec2 tiling;  // suggested repeats across the wall, per axis
};

// The kitchen and showroom models. Those without a texture of their own (the wall, the roll)
// take whichever wallpaper is shown.
struct PropEntry {
    std::string_view name;
    engine::MeshData (*build)();
    std::string_view texture;  // empty when it takes a wallpaper
    engine::Image (*paint)();  // null when it takes a wallpaper
};

const std::vector<FoodEntry>& foodEntries();
const std::vector<WallpaperEntry>& wallpaperEntries();
const std::vector<PropEntry>& propEntries();

}  // namespace content
