/*
 * Replaces files by way of a temporary neighbour, probes whether such a write would succeed,
 * sweeps up old temporaries and renames files aside. The writer and the probe share
 * temporaryNameFor and writeAll, while the sweep spells the same name pattern out again, so the
 * two must change together. In the writer, the order of write, flush, close, rename and folder
 * flush is what keeps the replacement whole.
 */
#include "engine/serial/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "engine/core/persist_files.h"

namespace engine {
namespace {

// Loops because write may take only part of the bytes: when 3000 of 4096 are taken, the span
// shrinks to the last 1096. EINTR means a signal came before anything was written, so the same
// bytes are offered again.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// A rename is only durable once the folder that holds the name is on disk too.
bool syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A bare name such as "save.dat" has an empty parent path, which open cannot use, so it becomes
// ".".
std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// The mkostemp pattern of a temporary file beside target; removeLeftoverTemporaries knows it.
std::string temporaryNameFor(const std::filesystem::path& target) {
    return (folderOf(target) / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
}

// Splits the instant into whole days and the rest of the day: 97,445 seconds after the epoch gives
// "19700102-030405". Flooring keeps the time of day non-negative before 1970.
std::string utcStamp(std::chrono::sys_seconds when) {
    const auto day = std::chrono::floor<std::chrono::days>(when);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{when - day};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return stamp;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::error_code* failure) {
    const auto fail = [failure](int error) {
        if (failure) *failure = std::error_code(error, std::generic_category());
        return false;
    };
    const std::filesystem::path folder = folderOf(target);
    std::string temporary = temporaryNameFor(target);
    // mkostemp puts the chosen name into the string in place of the X's, so the rename and unlink
    // below use the real name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fail(errno);
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, since the calls that follow may overwrite errno.
    int error = written ? 0 : errno;
    // close can still report a failed write, but it must not replace an earlier error.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return fail(error);
    }
    if (!syncFolder(folder)) return fail(errno);
    persistFileWrites();
    return true;
}

std::error_code tryWritingBeside(const std::filesystem::path& target) {
    std::string temporary = temporaryNameFor(target);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return std::error_code(errno, std::generic_category());
    const std::uint8_t block[4096] = {};
    bool written = writeAll(fd, block) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    ::unlink(temporary.c_str());
    return written ? std::error_code() : std::error_code(error, std::generic_category());
}

int removeLeftoverTemporaries(const std::filesystem::path& target, std::chrono::seconds olderThan) {
    const std::filesystem::path folder = folderOf(target);
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    const auto cutoff = std::filesystem::file_time_type::clock::now() - olderThan;
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // For "a.sav" the prefix ".a.sav.tmp-" has 11 characters, so only names of 17 characters
        // match.
        const bool leftover = name.size() == prefix.size() + 6 && name.starts_with(prefix) && entry.is_regular_file(error);
        // The time must be queried before error is tested: a failed query returns the earliest
        // time, which would pass as old.
        if (leftover && entry.last_write_time(error) < cutoff && !error && std::filesystem::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string_view why, std::chrono::sys_seconds when) {
    const std::string base = file.filename().string() + "." + std::string(why) + "-" + utcStamp(when);
    std::filesystem::path aside = file.parent_path() / base;
    std::error_code error;
    // Tries the plain name, then "-2" to "-100", and gives up when all 100 are taken.
    for (int copy = 2; std::filesystem::exists(aside, error); ++copy) {
        if (copy > 100) return std::nullopt;
        aside = file.parent_path() / (base + "-" + std::to_string(copy));
    }
    // exists also returns false when the check itself fails, which ends the loop with error set.
    if (error) return std::nullopt;
    std::filesystem::rename(file, aside, error);
    if (error) return std::nullopt;
    return aside;
}

}  // namespace engine
