// A catalogue file is refused as a whole at its first fault, with one line naming the file and
// the entry, because saved ownership and choices are ids into it.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue_files.h"

namespace {

using namespace catalogue_test;
using Json = nlohmann::json;

// Each case makes one edit to a well-formed catalogue and gives the exact message it must produce.
// The edit works on parsed JSON that is written out again, so broken syntax cannot be expressed
// here and has its own test further down.
struct BrokenCase {
    const char* name;
    CatalogueKind kind;
    // Receives the whole document rather than one entry, so a case can also swap two entries or
    // replace the list itself.
    std::function<void(Json&)> breakIt;
    const char* expected;  // the part of the message after the file's name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Failures then show the case's name instead of the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenCatalogue : public ::testing::TestWithParam<BrokenCase> {
protected:
    // GoogleTest builds a new fixture for each case, so the cases can all use the same file name
    // without seeing each other's copy.
    testing_support::TempFolder folder;

    // Starts from the catalogue in the source tree, which has to load without faults itself: the
    // edit is then the only thing that can be refused.
    CatalogueLoad loadBroken(const BrokenCase& c, const std::filesystem::path& file) {
        Json json = sourceJson(c.kind);
        c.breakIt(json);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded. A named stream could still hold text in its buffer at that
        // point.
        std::ofstream(file) << json.dump(2);
        return loadCatalogue(file, c.kind, generatedContent());
    }
};

TEST_P(BrokenCatalogue, IsRefusedWithOneLineNamingFileAndEntry) {
    const BrokenCase& c = GetParam();
    const std::filesystem::path file = folder.path() / "catalogue.json";
    const CatalogueLoad load = loadBroken(c, file);
    EXPECT_FALSE(load.list);
    // Compares the whole message, so an additional line, a second fault or a missing file name
    // fails the case.
    EXPECT_EQ(load.error, "CATALOGUE: " + file.string() + ": " + c.expected);
}

// Returns a reference, so the cases edit the document in place. The index must exist: on a list
// that is not const, nlohmann's operator[] fills up with nulls past the end instead of failing.
Json& item(Json& json, int index) { return json["items"][index]; }

// The expected texts quote names and positions from the source catalogues, so renaming an item
// there means changing them here. Some cases lean on values too: a "wasPrice" of 100 is only
// refused while item 8 costs at least 100. After the swap, position 1 holds Lemon Blossom with id
// 2, and it is reported before position 2 is. The last argument turns each name into a test name,
// so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCatalogue,
    ::testing::Values(
        BrokenCase{"IdOutOfPlace", CatalogueKind::Foods, [](Json& j) { item(j, 3)["id"] = 4; },
                   "entry 3 (\"Cherry Pie\"): \"id\" is 4; an id must equal its position"},
        BrokenCase{"TwoItemsSwapped", CatalogueKind::Wallpapers, [](Json& j) { std::swap(item(j, 1), item(j, 2)); },
                   "entry 1 (\"Lemon Blossom\"): \"id\" is 2; an id must equal its position"},
        BrokenCase{"FirstItemNotFree", CatalogueKind::Foods, [](Json& j) { item(j, 0)["price"] = 10; },
                   "entry 0 (\"Golden Pancake\"): item 0 is the free starting item; its price must be 0"},
        BrokenCase{"MissingModel", CatalogueKind::Foods, [](Json& j) { item(j, 5)["mesh"] = "cookie_giant"; },
                   "entry 5 (\"Chocolate Chip Cookie\"): model \"cookie_giant\" (mesh) is missing or unreadable"},
        BrokenCase{"MissingTexture", CatalogueKind::Wallpapers, [](Json& j) { item(j, 7)["wallpaperTexture"] = "wallpaper_none"; },
                   "entry 7 (\"Forest Rings\"): texture \"wallpaper_none\" (wallpaperTexture) is missing or unreadable"},
        BrokenCase{"MissingThumbnail", CatalogueKind::Foods, [](Json& j) { item(j, 1)["avatar"] = "thumbnails/nothing"; },
                   "entry 1 (\"Butter Pancake\"): texture \"thumbnails/nothing\" (avatar) is missing or unreadable"},
        BrokenCase{"NameLeavingTheContentFolder", CatalogueKind::Foods, [](Json& j) { item(j, 2)["texture"] = "../../etc/passwd"; },
                   "entry 2 (\"Maple Syrup Pancake\"): texture \"../../etc/passwd\" (texture) is missing or unreadable"},
        BrokenCase{"WallpaperAmongFoods", CatalogueKind::Foods, [](Json& j) { item(j, 4)["type"] = "Wallpaper"; },
                   "entry 4 (\"Sugar Waffle\"): type \"Wallpaper\" does not belong in a food catalogue"},
        BrokenCase{"UnknownType", CatalogueKind::Wallpapers, [](Json& j) { item(j, 0)["type"] = "Curtain"; },
                   "entry 0 (\"Candy Stripes\"): type \"Curtain\" does not belong in a wallpaper catalogue"},
        BrokenCase{"NegativePrice", CatalogueKind::Foods, [](Json& j) { item(j, 8)["price"] = -5; },
                   "entry 8 (\"Chocolate Waffle\"): \"price\" must not be negative"},
        BrokenCase{"PriceBeyondInt32", CatalogueKind::Foods, [](Json& j) { item(j, 8)["price"] = 3000000000LL; },
                   "entry 8 (\"Chocolate Waffle\"): \"price\" must be a whole number"},
        BrokenCase{"MarkedDownToMore", CatalogueKind::Foods, [](Json& j) { item(j, 8)["wasPrice"] = 100; },
                   "entry 8 (\"Chocolate Waffle\"): \"wasPrice\" (a marked-down item's former price) must be above \"price\""},
        BrokenCase{"MarkdownNotANumber", CatalogueKind::Wallpapers, [](Json& j) { item(j, 2)["wasPrice"] = "lots"; },
                   "entry 2 (\"Lemon Blossom\"): \"wasPrice\" must be a whole number"},
        BrokenCase{"MissingField", CatalogueKind::Wallpapers, [](Json& j) { item(j, 6).erase("uiContrast"); },
                   "entry 6 (\"Navy Diamonds\"): \"uiContrast\" is missing"},
        BrokenCase{"FlatTiling", CatalogueKind::Wallpapers,
                   [](Json& j) {
                       // The 12 is acceptable, so the refusal has to come from the second number:
                       // one zero is enough.
                       item(j, 3)["tiling"] = Json::array({12, 0});
                   },
                   "entry 3 (\"Picnic Gingham\"): \"tiling\" must be two numbers above 0"},
        BrokenCase{"NamelessEntry", CatalogueKind::Foods, [](Json& j) { item(j, 9)["name"] = ""; },
                   "entry 9: \"name\" must be a text that is not empty"},
        BrokenCase{"EntryNotAnObject", CatalogueKind::Foods, [](Json& j) { item(j, 2) = 7; }, "entry 2: is not an object"},
        BrokenCase{"NoItems", CatalogueKind::Foods, [](Json& j) { j["items"] = Json::array(); },
                   "needs a list \"items\" with at least the free item 0"}),
    [](const auto& param) { return std::string(param.param.name); });

// "scale1_5" may be left out of a wallpaper and then counts as false, unlike "uiContrast", whose
// absence is refused above.
TEST(CatalogueFile, AWallpaperMayStandTallAndOneThatDoesNotSayStandsAsDrawn) {
    testing_support::TempFolder folder;
    Json json = sourceJson(CatalogueKind::Wallpapers);
    item(json, 2)["scale1_5"] = true;
    // The entry just before this one is tall, so the test would also notice a value carried over
    // from one entry to the next.
    item(json, 3).erase("scale1_5");
    const std::filesystem::path file = folder.path() / "wallpapers.json";
    std::ofstream(file) << json.dump(2);
    const CatalogueLoad load = loadCatalogue(file, CatalogueKind::Wallpapers, generatedContent());
    // Stops here on a refused file, because the checks below dereference the list.
    ASSERT_TRUE(load.list) << load.error;
    EXPECT_TRUE(load.list->_itemDetailsList[2]._scale1_5);
    EXPECT_FALSE(load.list->_itemDetailsList[3]._scale1_5);
}

// These faults concern the file as a whole, so the message goes straight from the file's name to
// the reason, with no entry.
TEST(CatalogueFile, ThatIsNotJsonNotThereOrTooBigIsRefusedWithTheReason) {
    testing_support::TempFolder folder;
    // The huge file is valid JSON, an empty list padded with spaces, so only its size can be the
    // reason. It holds 1048576 spaces and two brackets, 1048578 bytes, two more than the limit.
    const struct {
        const char* name;
        std::string content;  // empty: no file
        const char* said;
    } cases[] = {
        {"garbled.json", "{\"items\": [ {\"id\": 0,", "is not valid JSON"},
        {"missing.json", "", "cannot open: No such file or directory"},
        {"huge.json", "[" + std::string(1 << 20, ' ') + "]", "is larger than the limit of 1048576 bytes"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = folder.path() / c.name;
        // With empty content nothing is written, and the path stays absent from the new folder.
        if (!c.content.empty()) std::ofstream(file) << c.content;
        EXPECT_EQ(loadCatalogue(file, CatalogueKind::Foods, generatedContent()).error, "CATALOGUE: " + file.string() + ": " + c.said);
    }
}

// Only the paths are compared: the library's root, then "catalogue", then the file name that
// belongs to the kind.
TEST(CatalogueFile, IsFoundInTheContentFolder) {
    engine::AssetLibrary assets("/games/stackorama/content");
    EXPECT_EQ(catalogueFilePath(assets, CatalogueKind::Wallpapers),
              std::filesystem::path("/games/stackorama/content/catalogue/wallpapers.json"));
}

}  // namespace
