#include "engine/serial/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace engine {
namespace {

SerialError fileError(std::string problem, int systemError = 0) { return SerialError{"", 0, std::move(problem), systemError}; }

}  // namespace

Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file, std::size_t maxBytes) {
    // Opening a FIFO for reading would wait for a writer; without blocking it opens at once
    // and is then refused as not a regular file. A regular file reads the same either way.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        return fileError(std::string("cannot open: ") + std::strerror(error), error);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fileError("is not a regular file", EINVAL);
    }
    // The size is only a hint (the file may change while we read); the loop enforces the bound.
    std::vector<std::uint8_t> bytes(std::min(static_cast<std::size_t>(status.st_size), maxBytes) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return fileError(std::string("cannot read: ") + std::strerror(error), error);
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled > maxBytes) {
            ::close(fd);
            return fileError("is larger than the limit of " + std::to_string(maxBytes) + " bytes");
        }
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

std::error_code appendToPrivateFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const auto failure = [](int error) { return std::error_code(error, std::generic_category()); };
    // Without blocking, a FIFO with no reader fails at once (ENXIO) and one with a reader opens,
    // to be refused below; a regular file appends the same either way.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0) return failure(errno == ELOOP || errno == ENXIO ? EINVAL : errno);
    struct stat status {};
    int error = ::fstat(fd, &status) != 0 ? errno : !S_ISREG(status.st_mode) ? EINVAL : 0;
    if (error == 0 && (status.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) error = errno;
    while (error == 0 && !bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) error = errno;
        else bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? std::error_code() : failure(error);
}

}  // namespace engine
