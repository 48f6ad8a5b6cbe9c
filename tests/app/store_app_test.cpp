// The store on the real executable, played by the scriptable player: a purchase survives a
// restart, owned and paid for; the keyboard's arrows browse as the arrow buttons do.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/progress/gameDataFile.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::readFile;
using testing_support::runApp;
using Json = nlohmann::json;

// Node paths as the player's --press takes them. The same text is compared with a node's "path" in
// a --dump-ui file and with the "[press] <path>: hit" line in the log, so one spelling serves
// pressing, reading and checking.
constexpr const char* kStoreButton = "UI_spaceCamera/Store";
constexpr const char* kOpen = "UI_spaceOverlay/StoreUI/Store/Selector/Open";
constexpr const char* kRight = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Right";
constexpr const char* kAction = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Action";
constexpr const char* kActionLabel = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Action/Row/Label";
constexpr const char* kName = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Name";
constexpr const char* kCoins = "UI_spaceOverlay/StoreUI/Store/Content/Coins/Value";
constexpr const char* kPurchase = "UI_spaceOverlay/PopupNotification/Popup/Window/CallToAction";
constexpr const char* kPlayIt = "UI_spaceOverlay/StoreUI/NewItem/Card/Play";

std::string at(const char* path, double seconds) { return std::string(path) + "@" + std::to_string(seconds); }

// The texts of the dump's labels at these paths, in that order ("" for one not shown).
std::vector<std::string> labels(const std::string& file, std::initializer_list<const char*> paths) {
    const Json dump = Json::parse(readFile(file), nullptr, false);
    std::vector<std::string> texts;
    for (const char* path : paths) {
        // The empty text goes in before the search, so the result has one entry for each path and
        // a label not shown can't shift those after it. If several nodes share a path, the last
        // one's text stays.
        texts.emplace_back();
        for (const Json& n : dump["nodes"])
            if (n["path"] == path) texts.back() = n.value("text", "");
    }
    return texts;
}

// Two runs share one data folder: the first buys, the second only opens the store. What the second
// shows can therefore only have come through the files.
TEST(StoreOnTheExecutable, ABoughtFoodIsOwnedAfterARestartAndTheWalletIsLower) {
    testing_support::TempFolder folder;
    const auto data = folder.path() / "data";
    std::filesystem::create_directories(data);
    // The save is written before the game first starts, so that run begins with 100 coins: enough
    // for the pancake at 30, with 70 left to check for afterwards.
    GameData save;
    save.setFoodProgress(1);
    save.setWallProgress(1);
    save.setPlayerWallet(100);
    ASSERT_TRUE(saveGameDataFile(gameDataPath(data), save));

    // Each press needs the screen that the one before it brought up, so the times keep this order
    // with a second or two between them, and the run quits a second after the last.
    const auto buy =
        runApp({"--headless", "--data-dir", data.string(), "--quit-after", "8", "--press", at(kStoreButton, 1), "--press", at(kOpen, 2),
                "--press", at(kRight, 4), "--press", at(kAction, 5), "--press", at(kPurchase, 6), "--press", at(kPlayIt, 7)});
    ASSERT_EQ(buy.exitCode, 0) << buy.err;
    // A press that missed would show up later only as a wrong wallet or stash. Checking each hit
    // first names the step that failed.
    for (const char* path : {kStoreButton, kOpen, kRight, kAction, kPurchase, kPlayIt})
        EXPECT_NE(buy.err.find(std::string("[press] ") + path + ": hit"), std::string::npos) << path << "\n" << buy.err;
    auto saved = loadGameDataFile(gameDataPath(data));
    ASSERT_TRUE(saved.ok()) << saved.error().describe();
    // These two assertions guard the line after them: the stash may be unset, and index 1 needs at
    // least two entries. Index 1 is the food one step right of the first, the same number the food
    // to serve is checked against.
    ASSERT_TRUE(saved.value().getFoodOnStash());
    ASSERT_GE(saved.value().getFoodOnStash()->size(), 2u);
    EXPECT_EQ((*saved.value().getFoodOnStash())[1], 1);
    EXPECT_EQ(saved.value().getPlayerWallet(), 70) << "the butter pancake costs 30";
    EXPECT_EQ(saved.value().getPlayerActualFoodToServe(), 1) << "Play it! chose it";

    const std::string ui = (folder.path() / "ui.json").string();
    // Right is not pressed this time, so the panel still shows the food the store opened on. The
    // dump at 5 comes three seconds after Open and one before the end.
    const auto look = runApp({"--headless", "--data-dir", data.string(), "--quit-after", "6", "--press", at(kStoreButton, 1), "--press",
                              at(kOpen, 2), "--dump-ui", ui + "@5"});
    ASSERT_EQ(look.exitCode, 0) << look.err;
    const Json dump = Json::parse(readFile(ui), nullptr, false);
    // Parsing with exceptions off turns a malformed dump into a discarded value, which has to be
    // caught here before its nodes are read.
    ASSERT_FALSE(dump.is_discarded());
    std::string action, coins;
    // Both texts start empty, so a label that is not in the dump fails its comparison below.
    for (const Json& n : dump["nodes"]) {
        if (n["path"] == kActionLabel) action = n.value("text", "");
        if (n["path"] == kCoins) coins = n.value("text", "");
    }
    EXPECT_EQ(action, "SELECTED") << "the store opens on the food in use, owned";
    EXPECT_EQ(coins, "70");
}

// No save is written here, so the game makes a first start. Each dump is taken 0.8 seconds after
// its input and before the next one: Right at 3 is read at 3.8, Left at 4 at 4.8, the tap at 5 at
// 5.8. One run thus gives three separate views.
TEST(StoreOnTheExecutable, TheArrowKeysBrowseTheFoodsAndTheButtonsStillTakeTaps) {
    testing_support::TempFolder folder;
    const std::string data = (folder.path() / "data").string();
    auto dump = [&](const char* name) { return (folder.path() / name).string(); };
    const auto run = runApp({"--headless",
                             "--data-dir",
                             data,
                             "--quit-after",
                             "7",
                             "--press",
                             at(kStoreButton, 1),
                             "--press",
                             at(kOpen, 2),
                             "--key",
                             "Right@3",
                             "--dump-ui",
                             dump("right.json") + "@3.8",
                             "--key",
                             "Left@4",
                             "--dump-ui",
                             dump("left.json") + "@4.8",
                             "--press",
                             at(kRight, 5),
                             "--dump-ui",
                             dump("tapped.json") + "@5.8"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[key] Right"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("[key] Left"), std::string::npos) << run.err;
    using Texts = std::vector<std::string>;
    // A first start owns the golden pancake and plays it; the butter pancake after it costs 30.
    EXPECT_EQ(labels(dump("right.json"), {kName, kActionLabel}), (Texts{"Butter Pancake", "30"})) << "Right: the next food";
    // The action label tells the two states apart: a price for a food still to be bought, SELECTED
    // for the one in use.
    EXPECT_EQ(labels(dump("left.json"), {kName, kActionLabel}), (Texts{"Golden Pancake", "SELECTED"})) << "Left: back again";
    EXPECT_NE(run.err.find(std::string("[press] ") + kRight + ": hit"), std::string::npos) << run.err;
    EXPECT_EQ(labels(dump("tapped.json"), {kName}), (Texts{"Butter Pancake"})) << "the arrow button goes on from there";
}

}  // namespace
