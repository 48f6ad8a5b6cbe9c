/*
 * Finds folders by trying sources in order of precedence; a folder named by the caller is returned
 * without checking that it exists.
 */
#include "app/content_folder.h"

#include <system_error>

std::filesystem::path executableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path findContentFolder(const std::string& commandLineFolder) {
    if (!commandLineFolder.empty()) return commandLineFolder;
    std::error_code error;
    const std::filesystem::path besideExecutable = executableFolder() / ".." / "content";
    // With an empty executable folder the path would be ../content, resolved against the working
    // directory.
    if (!executableFolder().empty() && std::filesystem::is_directory(besideExecutable, error))
        return std::filesystem::weakly_canonical(besideExecutable, error);
    return STACKORAMA_CONTENT_FALLBACK;
}
