// Reading a catalogue from its JSON file in the content folder (content/catalogue/*.json,
// copied to <content>/catalogue/ by the build), resolving its models, textures and thumbnails
// through the asset library.
//
// A catalogue is checked as a whole: ids equal positions, item 0 is free, every type fits the
// list, every name is present, prices are not negative, and every model, texture and thumbnail
// it names exists. The first fault is reported as one line naming the file and the entry, and
// no list is returned: a broken catalogue must stop the game rather than mix up saved ids.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/asset_library.h"
#include "game/store/ItemDetailsList.h"

enum class CatalogueKind { Foods, Wallpapers };

struct CatalogueLoad {
    std::shared_ptr<const ItemDetailsList> list;  // null when the file was refused
    std::string error;                            // "CATALOGUE: <file>: entry <n> (\"<name>\"): <fault>" when refused
};

// <content>/catalogue/foods.json or wallpapers.json.
std::filesystem::path catalogueFilePath(const engine::AssetLibrary& assets, CatalogueKind kind);

CatalogueLoad loadCatalogue(const std::filesystem::path& file, CatalogueKind kind, engine::AssetLibrary& assets);
// Reads the kind's file from the library's content folder.
CatalogueLoad loadCatalogue(CatalogueKind kind, engine::AssetLibrary& assets);
