/*
 * Chooses and creates the program's data folder and holds an advisory lock on it, so that
 * cooperating instances can tell when another has it. Failures come back as an empty path, false
 * or an outcome, with text for the caller where there is an error parameter.
 */
#include "engine/core/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

std::filesystem::path defaultDataFolder(const std::string& appName) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / appName;
    return {};
}

bool preparePrivateFolder(const std::filesystem::path& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    bool created = fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = folder.string() + " is not a folder";
        return false;
    }
    // Only a folder made by this call is narrowed to its owner; one that already existed keeps its
    // permissions.
    if (created) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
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

}  // namespace engine
