/*
 * Checks the file helpers against a real folder on disk: replacing a file whole, clearing up after
 * interrupted writes, moving an unreadable file aside, and reading bytes or JSON under a size
 * limit. Each test gets a fresh folder from the fixture and looks at both the returned result and
 * what is left on disk, since a failed call must also leave existing files as they were.
 */
#include "engine/serial/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/serial/file_bytes.h"
#include "engine/serial/json_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time apart. Process ids
        // come round again, so a folder left by an earlier run is removed first.
        folder_ = fs::temp_directory_path() /
                  ("stackorama-serial-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A file that cannot be opened reads as empty, so a match with non-empty bytes also shows that
    // the file exists.
    static Bytes contentOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t entriesInFolder() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {})); }

    fs::path folder_;
};

TEST_F(FileTest, WritesANewFileAndReplacesAnOldOneWhole) {
    const fs::path file = folder_ / "data.bin";
    ASSERT_TRUE(writeFileAtomically(file, Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(contentOf(file), (Bytes{1, 2, 3, 4, 5}));
    // Shorter than the first content, so any of the old five bytes left behind would show.
    ASSERT_TRUE(writeFileAtomically(file, Bytes{9}));
    EXPECT_EQ(contentOf(file), (Bytes{9}));
    EXPECT_EQ(entriesInFolder(), 1u) << "no temporary file may be left behind";
}

TEST_F(FileTest, FailsWithoutTouchingTheTargetOrLeavingTemporaries) {
    EXPECT_FALSE(writeFileAtomically(folder_ / "missing-folder" / "data.bin", Bytes{1}));

    // A folder where the file should be cannot be renamed over; it must survive as it was.
    const fs::path occupied = folder_ / "data.bin";
    fs::create_directory(occupied);
    std::ofstream(occupied / "inside") << "kept";
    EXPECT_FALSE(writeFileAtomically(occupied, Bytes{1}));
    EXPECT_TRUE(fs::is_directory(occupied));
    EXPECT_EQ(contentOf(occupied / "inside"), (Bytes{'k', 'e', 'p', 't'}));
    // The one entry is the occupied folder itself; the iterator does not descend to the file
    // inside it.
    EXPECT_EQ(entriesInFolder(), 1u);
}

TEST_F(FileTest, RemovesOnlyOldTemporariesOfInterruptedWrites) {
    const fs::path file = folder_ / "data.bin";
    ASSERT_TRUE(writeFileAtomically(file, Bytes{7}));
    const auto make = [&](const std::string& name, std::chrono::minutes age) {
        std::ofstream(folder_ / name) << "half";
        // Must follow the write, which would set the time to now again. The temporary stream above
        // is already closed by the end of its statement.
        fs::last_write_time(folder_ / name, fs::file_time_type::clock::now() - age);
    };
    make(".data.bin.tmp-a1B2c3", std::chrono::minutes(10));   // a crashed save
    make(".data.bin.tmp-Zz9Yy8", std::chrono::minutes(0));    // a save under way
    make(".other.bin.tmp-a1B2c3", std::chrono::minutes(10));  // another file's
    make(".data.bin.tmp-toolongname", std::chrono::minutes(10));
    // Only the first of the four qualifies: it belongs to data.bin, has a six-character ending and
    // is older than a minute. The others fail on age, on the target's name or on the length of the
    // ending.
    EXPECT_EQ(removeLeftoverTemporaries(file, std::chrono::minutes(1)), 1);
    EXPECT_FALSE(fs::exists(folder_ / ".data.bin.tmp-a1B2c3"));
    for (const char* kept : {".data.bin.tmp-Zz9Yy8", ".other.bin.tmp-a1B2c3", ".data.bin.tmp-toolongname", "data.bin"})
        EXPECT_TRUE(fs::exists(folder_ / kept)) << kept;
    EXPECT_EQ(removeLeftoverTemporaries(folder_ / "missing" / "data.bin", std::chrono::minutes(1)), 0);
}

TEST_F(FileTest, MovesAnUnreadableFileAsideUnderADatedName) {
    using namespace std::chrono;
    const sys_seconds when = sys_days{year{2025} / 3 / 7} + hours{14} + minutes{5} + seconds{9};
    const fs::path file = folder_ / "gameData.dat";

    std::ofstream(file) << "first";
    const auto first = moveAsideUnreadable(file, when);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), "gameData.dat.unreadable-20250307-140509");
    EXPECT_FALSE(fs::exists(file));

    std::ofstream(file) << "second";
    // The same second gives the same name, which is taken, so a number is added and the first file
    // keeps its content.
    const auto second = moveAsideUnreadable(file, when);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->filename(), "gameData.dat.unreadable-20250307-140509-2");
    EXPECT_EQ(contentOf(*first), (Bytes{'f', 'i', 'r', 's', 't'}));

    EXPECT_FALSE(moveAsideUnreadable(folder_ / "absent.dat", when));
}

TEST_F(FileTest, ReadsWholeFilesWithinTheLimitOnly) {
    const fs::path file = folder_ / "data.bin";
    ASSERT_TRUE(writeFileAtomically(file, Bytes(100, 7)));
    // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99.
    const auto read = readFileBytes(file, 100);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), Bytes(100, 7));

    const auto tooLarge = readFileBytes(file, 99);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error().describe(), "is larger than the limit of 99 bytes");

    const auto missing = readFileBytes(folder_ / "absent.bin", 100);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().describe(), "cannot open: No such file or directory");
    EXPECT_FALSE(readFileBytes(folder_, 100).ok());
}

// Every JSON file the game reads from outside comes through readJsonFile: what a player or a
// packager could leave under its name is refused at once with the reason, and nothing waits.
TEST_F(FileTest, AJsonFileIsReadWithinTheLimitAndRefusedWithItsReasonOtherwise) {
    const fs::path file = folder_ / "settings.json";
    struct Case {
        const char* name;
        std::function<void()> put;
        const char* problem;  // empty: read
        int systemError;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, so that case would hang if
    // the reader waited. The oversized file is a valid array of 202 bytes, so only its size can be
    // the reason for refusal.
    const Case cases[] = {
        {"a small object", [&] { std::ofstream(file) << R"({"volume": 3})"; }, "", 0},
        {"missing", [] {}, "cannot open: No such file or directory", ENOENT},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "is not a regular file", EINVAL},
        {"a folder", [&] { fs::create_directory(file); }, "is not a regular file", EINVAL},
        {"too big", [&] { std::ofstream(file) << "[" << std::string(200, ' ') << "]"; }, "is larger than the limit of 64 bytes", 0},
        {"damaged", [&] { std::ofstream(file) << R"({"volume": )"; }, "is not valid JSON", 0},
    };
    for (const Case& c : cases) {
        // Each case puts something different at the same path, and a FIFO or folder left there
        // would spoil the next one. Removing a path that does not exist is no error.
        fs::remove_all(file);
        c.put();
        const Result<nlohmann::json> read = readJsonFile(file, 64, "");
        if (*c.problem == '\0') {
            ASSERT_TRUE(read.ok()) << c.name;
            EXPECT_EQ(read.value().at("volume"), 3) << c.name;
            continue;
        }
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.error().problem, c.problem) << c.name;
        EXPECT_EQ(read.error().systemError, c.systemError) << c.name;
    }
}

}  // namespace
}  // namespace engine
