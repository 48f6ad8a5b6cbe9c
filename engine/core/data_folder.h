// The app's private data folder: $XDG_DATA_HOME/stackorama, by default
// ~/.local/share/stackorama, readable by its owner only.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Empty when neither XDG_DATA_HOME nor HOME says where it lies.
std::filesystem::path defaultDataFolder(const std::string& appName);

// Creates the folder (and missing parents) owner-only. False, with the reason in `error`,
// when it cannot be created or is not a folder.
bool preparePrivateFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace engine
