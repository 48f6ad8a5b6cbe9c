// The store on the real executable, played by the scriptable player: a purchase survives a
// restart, owned and paid for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/progress/gameDataFile.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::readFile;
using testing_support::runApp;
using Json = nlohmann::json;

// Node paths as the player looks them up. The action label and the coin value are never pressed;
// their text is read from the dump of the second run.
constexpr const char* kStoreButton = "UI_spaceCamera/Store";
constexpr const char* kOpen = "UI_spaceOverlay/StoreUI/Store/Selector/Open";
constexpr const char* kRight = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Right";
constexpr const char* kAction = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Action";
constexpr const char* kActionLabel = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Action/Row/Label";
constexpr const char* kCoins = "UI_spaceOverlay/StoreUI/Store/Content/Coins/Value";
constexpr const char* kPurchase = "UI_spaceOverlay/PopupNotification/Popup/Window/CallToAction";
constexpr const char* kPlayIt = "UI_spaceOverlay/StoreUI/NewItem/Card/Play";

std::string at(const char* path, double seconds) { return std::string(path) + "@" + std::to_string(seconds); }

TEST(StoreOnTheExecutable, ABoughtFoodIsOwnedAfterARestartAndTheWalletIsLower) {
    testing_support::TempFolder folder;
    const auto data = folder.path() / "data";
    // The save is written before the game has ever run on this folder, so the folder is made here
    // first.
    std::filesystem::create_directories(data);
    GameData save;
    save.setFoodProgress(1);
    save.setWallProgress(1);
    // 100 coins are enough for the one purchase of 30 and leave a remainder that can be told from
    // both the starting sum and zero.
    save.setPlayerWallet(100);
    ASSERT_TRUE(saveGameDataFile(gameDataPath(data), save));

    // The order matters, as each press needs the screen the one before it brought up: open the
    // store, open its selector, step right to the next food, ask to buy, confirm in the popup,
    // then choose the new food. The gaps give each screen time to appear, and the run ends a
    // second after the last press.
    const auto buy = runApp({"--headless", "--data-dir", data.string(), "--quit-after", "8", "--press", at(kStoreButton, 1),
                             "--press", at(kOpen, 2), "--press", at(kRight, 4), "--press", at(kAction, 5), "--press",
                             at(kPurchase, 6), "--press", at(kPlayIt, 7)});
    ASSERT_EQ(buy.exitCode, 0) << buy.err;
    // Each press is checked by itself, so a failure names the step where the script went astray
    // and not just a wrong save at the end.
    for (const char* path : {kStoreButton, kOpen, kRight, kAction, kPurchase, kPlayIt})
        EXPECT_NE(buy.err.find(std::string("[press] ") + path + ": hit"), std::string::npos) << path << "\n" << buy.err;
    auto saved = loadGameDataFile(gameDataPath(data));
    ASSERT_TRUE(saved.ok()) << saved.error().describe();
    ASSERT_TRUE(saved.value().getFoodOnStash());
    // The stash is optional and may be short, so both are asserted before element 1 is read. Index
    // 1 is the food one step right of the first.
    ASSERT_GE(saved.value().getFoodOnStash()->size(), 2u);
    EXPECT_EQ((*saved.value().getFoodOnStash())[1], 1);
    EXPECT_EQ(saved.value().getPlayerWallet(), 70) << "the butter pancake costs 30";
    EXPECT_EQ(saved.value().getPlayerActualFoodToServe(), 1) << "Play it! chose it";

    const std::string ui = (folder.path() / "ui.json").string();
    // A new process on the same data folder knows the purchase only from the saved file. It does
    // not press right: the store should open on the chosen food by itself.
    const auto look = runApp({"--headless", "--data-dir", data.string(), "--quit-after", "6", "--press", at(kStoreButton, 1),
                              "--press", at(kOpen, 2), "--dump-ui", ui + "@5"});
    ASSERT_EQ(look.exitCode, 0) << look.err;
    const Json dump = Json::parse(readFile(ui), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    // Both start empty, so a node missing from the dump fails the comparisons below just as a
    // wrong text does.
    std::string action, coins;
    for (const Json& n : dump["nodes"]) {
        if (n["path"] == kActionLabel) action = n.value("text", "");
        if (n["path"] == kCoins) coins = n.value("text", "");
    }
    EXPECT_EQ(action, "SELECTED") << "the store opens on the food in use, owned";
    EXPECT_EQ(coins, "70");
}

}  // namespace
