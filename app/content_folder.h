// Where the game's generated models, textures and sounds are read from.
#pragma once

#include <filesystem>
#include <string>

// The folder named on the command line if any; else <executable's folder>/../content, as a
// build lays it out; else the build's content folder baked in at compile time (which may not
// exist: the game then draws and plays nothing, and says so in its log).
std::filesystem::path findContentFolder(const std::string& commandLineFolder);

// Where the running executable lives; empty when the system cannot tell.
std::filesystem::path executableFolder();
