// The app's private data folder: $XDG_DATA_HOME/stackorama, by default
// ~/.local/share/stackorama, readable by its owner only.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace engine {

// Empty when neither XDG_DATA_HOME nor HOME says where it lies.
std::filesystem::path defaultDataFolder(const std::string& appName);

// Creates the folder (and missing parents) owner-only, and makes an existing one owner-only
// (unless it is a shared folder with the sticky bit, such as /tmp). Returns why that failed
// (ENOTDIR: something that is not a folder is in its place), or an empty error code.
std::error_code preparePrivateFolder(const std::filesystem::path& folder);

// Why a file could not be written, as the player reads it ("the disk is full").
std::string writeFailureInWords(std::error_code failure);

// An advisory lock on a folder, held until the lock is destroyed (or the process ends, however
// it ends), so that two copies of the game never write the same saves. The lock is on the
// folder itself: nothing is made in it, so a read-only folder can be locked too.
class FolderLock {
public:
    enum class Outcome { Held, TakenByAnother, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;

    // Takes the lock without waiting. Failed (with the reason in `error`) when the folder
    // cannot be opened or its file system has no locks.
    Outcome take(const std::filesystem::path& folder, std::string& error);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The data folder of a run, and its lock once taken: files are written there only while it is
// the folder this run holds. A folder taken away while the game runs is made again, and locked
// again, before the next write, so a second copy of the game cannot start on it meanwhile.
// A DataFolder is a handle: its copies share the folder, its lock and what is known of it.
class DataFolder {
public:
    // No folder: nothing persists.
    DataFolder();
    // A folder that is made when missing; not locked until lock() succeeds.
    DataFolder(std::filesystem::path path);
    // No folder although the player expects one; `problem` says why.
    static DataFolder unavailable(std::string problem);

    const std::filesystem::path& path() const { return shared_->path; }
    // Takes the folder's lock (see FolderLock::take).
    FolderLock::Outcome lock(std::string& error);

    // Call before writing in the folder: true when files may be written there. A folder taken
    // away is made again (empty, owner-only) and locked again first. False when nothing may be
    // written now: no folder, it cannot be made, or another copy of the game took the one made
    // again (which stays so for the rest of the run); problem() says why.
    bool keep();
    // Why files cannot be written there, in the player's words; empty while they can.
    const std::string& problem() const { return shared_->problem; }
    // How often keep() made the folder again: whatever was kept there is to be written again.
    int timesMadeAgain() const { return shared_->timesMadeAgain; }

private:
    struct Shared {
        std::filesystem::path path;
        FolderLock lock;
        dev_t device = 0;
        ino_t inode = 0;
        bool known = false;  // device and inode name the folder this run writes in
        bool lost = false;   // another copy of the game holds the folder now
        int timesMadeAgain = 0;
        std::string problem;
    };
    bool sameFolder() const;
    void remember();

    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
