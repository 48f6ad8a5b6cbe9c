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

// An advisory lock on a folder, held until the lock is destroyed (or the process ends, however
// it ends), so that two copies of the game never write the same saves. The lock is on the
// folder itself: nothing is made in it, so a read-only folder can be locked too.
class FolderLock {
public:
    enum class Outcome { Held, TakenByAnother, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting. Failed (with the reason in `error`) when the folder
    // cannot be opened or its file system has no locks.
    Outcome take(const std::filesystem::path& folder, std::string& error);

private:
    int fd_ = -1;
};

}  // namespace engine
