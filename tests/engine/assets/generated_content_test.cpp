/*
 * Runs the content generator into a temporary folder and checks what lands on disk: repeatable
 * bytes, a manifest that agrees with the files, a varied catalogue and thumbnails with clear
 * corners. The suite setup generates once and parses the manifest; the tests then read that shared
 * result and leave it unchanged. Each test first asserts that generation succeeded, because the
 * setup only records the outcome. The repeatability test generates a second time, into a sibling
 * folder, to have something to compare with.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/tools/models/generator.h"
#include "engine/assets/obj_io.h"
#include "engine/assets/png_io.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a file missing from the second run differs from its non-empty counterpart.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Generates once for the tests of the suite that run in one process; it takes about a second.
class GeneratedContentTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder per process: CTest runs each test of the suite in a process of its own.
        root_ = fs::path(testing::TempDir()) / ("stackorama_models_test_" + std::to_string(::getpid()));
        // Process ids get reused, so leftovers of an earlier run that ended before its teardown
        // are cleared first; a stale file would otherwise count as generated.
        fs::remove_all(root_);
        ok_ = content::generateContent(root_ / "first");
        std::ifstream in(root_ / "first" / "models" / "manifest.json");
        // With exceptions off, a missing or malformed manifest becomes a discarded value, and the
        // tests report it instead of the setup throwing.
        manifest_ = nlohmann::json::parse(in, nullptr, false);
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    // Static because the suite setup runs before any test object exists, and gtest makes a new
    // object for each test.
    static inline fs::path root_;
    static inline bool ok_ = false;
    static inline nlohmann::json manifest_;
};

TEST_F(GeneratedContentTest, WritesTheSameBytesEveryRun) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(content::generateContent(root_ / "second"));
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "first")) {
        if (entry.is_regular_file()) {
            // The path relative to the first folder is what pairs a file with its twin in the
            // second.
            const fs::path relative = fs::relative(entry.path(), root_ / "first");
            EXPECT_EQ(bytesOf(entry.path()), bytesOf(root_ / "second" / relative)) << relative;
            ++files;
        }
    }
    // Without a lower bound the loop would also pass on an empty folder.
    EXPECT_GT(files, 50u);
}

TEST_F(GeneratedContentTest, ManifestListsEveryFileAndEveryFileReadsBack) {
    ASSERT_TRUE(ok_);
    ASSERT_FALSE(manifest_.is_discarded());
    // Collects the manifest's paths while the files are read back, then serves the opposite check:
    // that nothing on disk is unlisted. Paths are relative to the output folder, not to the
    // manifest's own folder.
    std::set<std::string> listed;
    for (const auto& file : manifest_["files"]) {
        const std::string path = file["path"];
        listed.insert(path);
        const fs::path full = root_ / "first" / path;
        // Anything that is not a mesh is read as a PNG, and its real size must match the size the
        // manifest gives.
        if (file["kind"] == "mesh") {
            EXPECT_FALSE(engine::readObj(full).empty()) << path;
        } else {
            const engine::Image image = engine::readPng(full);
            EXPECT_EQ(image.width, file["width"]) << path;
            EXPECT_EQ(image.height, file["height"]) << path;
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "first")) {
        // generic_string uses forward slashes on every platform, as the manifest's paths do. The
        // manifest does not list itself, hence the exception below.
        const std::string relative = fs::relative(entry.path(), root_ / "first").generic_string();
        if (entry.is_regular_file() && relative != "models/manifest.json") {
            EXPECT_TRUE(listed.count(relative)) << relative << " is not in the manifest";
        }
    }
    // Every food and wallpaper names files that exist.
    for (const char* group : {"foods", "wallpapers"}) {
        for (const auto& item : manifest_[group]) {
            for (const char* field : {"mesh", "texture", "thumbnail"}) {
                EXPECT_TRUE(listed.count(item[field].get<std::string>())) << item["name"] << " " << field;
            }
        }
    }
}

TEST_F(GeneratedContentTest, CatalogueHasEnoughVariety) {
    ASSERT_TRUE(ok_);
    std::set<std::string> types;
    for (const auto& food : manifest_["foods"]) {
        types.insert(food["type"].get<std::string>());
    }
    EXPECT_GE(manifest_["foods"].size(), 12u);
    // An exact comparison: a new food type fails here until it is added to this set, and so does
    // one that disappears.
    EXPECT_EQ(types, (std::set<std::string>{"Pancake", "Pie", "Waffle", "Pizza", "Cookie"}));
    int dark = 0;
    for (const auto& wallpaper : manifest_["wallpapers"]) {
        // Counts wallpapers with the uiContrast flag set; at least two are needed.
        dark += wallpaper["uiContrast"].get<bool>() ? 1 : 0;
    }
    EXPECT_GE(manifest_["wallpapers"].size(), 8u);
    EXPECT_GE(dark, 2);
}

// Store buttons show thumbnails over their own background: clear corners, a solid middle.
TEST_F(GeneratedContentTest, ThumbnailsStandOnATransparentBackground) {
    ASSERT_TRUE(ok_);
    for (const char* group : {"foods", "wallpapers"}) {
        for (const auto& item : manifest_[group]) {
            const engine::Image image = engine::readPng(root_ / "first" / item["thumbnail"].get<std::string>());
            // The size is asserted before the pixels are read, since the fixed coordinates below
            // go up to 255 and are valid only in a 256 by 256 image.
            ASSERT_EQ(image.width, 256);
            ASSERT_EQ(image.height, 256);
            for (const auto& [x, y] : {std::pair{0, 0}, std::pair{255, 0}, std::pair{0, 255}, std::pair{255, 255}}) {
                // Channel 3 is alpha: 0 is fully clear, 255 fully solid.
                EXPECT_EQ(image.pixel(x, y)[3], 0) << item["name"];
            }
            EXPECT_EQ(image.pixel(128, 128)[3], 255) << item["name"];
        }
    }
}

}  // namespace
