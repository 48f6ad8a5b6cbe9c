// The catalogue: one record per item the player can own and choose, and the ordered list of
// them. Two lists exist, foods and wallpapers; both are read-only once loaded.
//
// Invariants every reader relies on (catalogueFile checks them when loading):
//   - the item at position i has _id == i, so ids index the list and the saved ownership;
//   - item 0 is the free starting item;
//   - later versions only append, never reorder or remove.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/mesh_data.h"
#include "engine/core/math.h"
#include "engine/render/scene/surface_material.h"
#include "engine/ui/sprite.h"
#include "game/store/Types.h"

// Foods use every field but the wallpaper ones (_uiContrast, _wallpaperTexture, _tiling);
// wallpapers use every field but _description and _scale1_5.
struct ItemDetails {
    std::int32_t _id = 0;
    Types _type = Types::Pancake;
    std::string _name;
    std::string _description;
    std::int32_t _price = 0;                        // coins
    std::int32_t _wasPrice = 0;                     // a marked-down item's former price, above _price; 0: not marked down
    std::shared_ptr<engine::Sprite> _avatar;        // the thumbnail; null when content is missing
    std::shared_ptr<const engine::MeshData> _mesh;  // the food, or a roll of wallpaper
    engine::SurfaceMaterial _material;              // of _mesh
    bool _uiContrast = false;                       // a dark wallpaper: texts over it turn white
    std::string _wallpaperTexture;                  // texture asset name put on the wall
    engine::Vec2 _tiling{1.0f, 1.0f};               // repeats of the wallpaper across the wall, per axis
    bool _scale1_5 = false;                         // the model is shown 1.5 times as tall
};

struct ItemDetailsList {
    std::vector<ItemDetails> _itemDetailsList;
};
