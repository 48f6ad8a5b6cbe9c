#include "engine/core/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

std::filesystem::path defaultDataFolder(const std::string& appName) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / appName;
    return {};
}

std::error_code preparePrivateFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (ec) return ec;
    // Made owner-only from the start: a folder made with the umask's mode and narrowed after
    // would be open to others for a moment.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return {errno, std::generic_category()};
    if (!S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::not_a_directory);
    // One made by an older version, or by hand, is narrowed too; a shared folder such as /tmp
    // (the sticky bit) is not the game's to narrow.
    const bool shared = (status.st_mode & S_ISVTX) != 0;
    if (!shared && (status.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return {errno, std::generic_category()};
    return {};
}

std::string writeFailureInWords(std::error_code failure) {
    switch (failure.value()) {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EACCES:
    case EPERM:
        return "no permission to write there";
    case EROFS:
        return "the disk is read-only";
    case ENOENT:
    case ENOTDIR:
        return "the data folder is missing";
    case EIO:
        return "a disk error";
    case EOVERFLOW:
        return "the progress is too large to save";
    default:
        return failure.message();
    }
}

// --- the lock ----------------------------------------------------------------------------------

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::Outcome FolderLock::take(const std::filesystem::path& folder, std::string& error) {
    // The lock belongs to this open descriptor, so it lasts until the descriptor is closed.
    // O_CLOEXEC keeps programs started by exec from inheriting it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close() may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return Outcome::TakenByAnother;
        error = "cannot lock " + folder.string() + ": " + std::strerror(why);
        return Outcome::Failed;
    }
    // The old lock is let go only once the new one is held, so a failed call leaves it in place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Outcome::Held;
}

// --- the run's folder --------------------------------------------------------------------------

DataFolder::DataFolder() : shared_(std::make_shared<Shared>()) {}

DataFolder DataFolder::unavailable(std::string problem) {
    DataFolder none;
    none.shared_->problem = std::move(problem);
    return none;
}

DataFolder::DataFolder(std::filesystem::path path) : shared_(std::make_shared<Shared>()) { shared_->path = std::move(path); }

FolderLock::Outcome DataFolder::lock(std::string& error) {
    const FolderLock::Outcome outcome = shared_->lock.take(shared_->path, error);
    if (outcome == FolderLock::Outcome::Held) remember();
    return outcome;
}

bool DataFolder::keep() {
    Shared& s = *shared_;
    if (s.path.empty() || s.lost) return false;
    if (s.known && sameFolder()) return true;
    if (const std::error_code failure = preparePrivateFolder(s.path)) {
        s.problem = writeFailureInWords(failure);
        return false;
    }
    // The lock held on the folder that went away guards nothing now: the new one is taken, and
    // a copy of the game that took it first keeps it.
    if (s.lock.held()) {
        std::string error;
        if (s.lock.take(s.path, error) == FolderLock::Outcome::TakenByAnother) {
            s.lost = true;
            s.problem = "another copy of the game is using the data folder";
            return false;
        }
    }
    if (s.known) ++s.timesMadeAgain;
    remember();
    s.problem.clear();
    return true;
}

bool DataFolder::sameFolder() const {
    struct stat status {};
    const Shared& s = *shared_;
    return ::stat(s.path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_dev == s.device && status.st_ino == s.inode;
}

void DataFolder::remember() {
    struct stat status {};
    Shared& s = *shared_;
    s.known = ::stat(s.path.c_str(), &status) == 0;
    s.device = status.st_dev;
    s.inode = status.st_ino;
}

}  // namespace engine
