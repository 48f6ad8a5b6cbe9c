// Makes every model, texture and thumbnail of the game and writes them, with a manifest, under
// a content folder (see generator.cpp for the list). The same build of the generator always
// writes the same bytes.
#pragma once

#include <filesystem>

namespace content {

// Writes models/*.obj, textures/*.png, textures/thumbnails/*.png and models/manifest.json.
// False (with a log line for each failure) when any file could not be written.
bool generateContent(const std::filesystem::path& contentDir);

}  // namespace content
