// Makes a folder read-only for the rest of the test process, even for root (who writes
// through permission bits): a read-only bind mount of it, in a mount namespace of the
// process's own, so nothing outlives the process. make() reports why it could not.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline std::string makeReadOnly(const std::filesystem::path& folder) {
    if (geteuid() != 0) {
        std::error_code error;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec, error);
        return error ? "cannot change permissions: " + error.message() : std::string();
    }
    if (unshare(CLONE_NEWNS) != 0) return "no mount namespace for root";
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "cannot make mounts private";
    const std::string path = folder.string();
    if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) return "cannot bind-mount the folder";
    if (mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) return "cannot remount read-only";
    return {};
}

}  // namespace testing_support
