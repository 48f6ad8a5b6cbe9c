// The catalogue files as written in the source tree, read against the build's generated models
// and textures, and a scratch folder for broken copies of them.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_library.h"
#include "game/store/catalogueFile.h"
#include "tests/support/temp_folder.h"

namespace catalogue_test {

inline std::filesystem::path sourceFile(CatalogueKind kind) {
    return std::filesystem::path(STACKORAMA_CATALOGUE_SOURCE_DIR) / (kind == CatalogueKind::Foods ? "foods.json" : "wallpapers.json");
}

inline nlohmann::json sourceJson(CatalogueKind kind) {
    std::ifstream in(sourceFile(kind));
    return nlohmann::json::parse(in);
}

// The library is shared by the tests of a process: every model is read once.
inline engine::AssetLibrary& generatedContent() {
    static engine::AssetLibrary assets(STACKORAMA_TEST_CONTENT_DIR);
    return assets;
}

inline CatalogueLoad loadSource(CatalogueKind kind) { return loadCatalogue(sourceFile(kind), kind, generatedContent()); }

}  // namespace catalogue_test
