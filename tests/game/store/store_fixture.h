// The game scene with the generated content and catalogues, booted to home from a save file
// the test may write first; the store is reached the way a player reaches it.
#pragma once

#include <optional>
#include <string>

#include "content/scenes/node_names.h"
#include "engine/assets/asset_library.h"
#include "engine/platform/input.h"
#include "game/progress/gameDataFile.h"
#include "game/store/gameStoreController.h"
#include "game/store/gameStoreSelector.h"
#include "game/ui/popups/popup_notificationManager.h"
#include "tests/game/screens/screens_fixture.h"

class StoreFixture : public ScreensTest {
protected:
    engine::AssetLibrary assets{STACKORAMA_TEST_CONTENT_DIR};
    engine::Input keys;
    void SetUp() override {
        engine.setService<engine::AssetLibrary>(&assets);
        engine.setService<engine::Input>(&keys);
        engine.addTickInput(&keys);
        content::registerScenes(engine);
    }
    void TearDown() override {
        ScreensTest::TearDown();
        engine.setService<engine::AssetLibrary>(nullptr);
        engine.removeTickInput(&keys);
        engine.setService<engine::Input>(nullptr);
    }

    void press(engine::Key key) { pressKey(keys, key); }

    // Boots the game scene on this save (none: a first run) and waits for home.
    void boot(const std::optional<GameData>& save = std::nullopt) {
        if (save) {
            ASSERT_TRUE(saveGameDataFile(gameDataPath(dataFolder.path()), *save));
        }
        engine.loadScene(content::kGameSceneName);
        for (int i = 0; i < 600 && state() == states::loading_Scr; ++i) stepFrames(1);
        ASSERT_EQ(state(), states::home_Scr);
    }
    GameData onDisk() const {
        auto read = loadGameDataFile(gameDataPath(dataFolder.path()));
        EXPECT_TRUE(read.ok());
        return read.ok() ? read.value() : GameData{};
    }

    static popup_notificationManager& popup() { return *popup_notificationManager::instance; }
    // The action button, then "Purchase!" on the pop-up it raises; false if either was not there.
    bool buyLookedAtItem() {
        if (!click(content::names::kStoreAction) || !popup().shown()) return false;
        const bool confirmed = click(content::names::kPopupConfirm);
        stepSeconds(0.5f);
        return confirmed;
    }
    static gameStoreController& store() { return *gameStoreController::instance; }
    static gameStoreSelector& selector() { return *gameStoreSelector::instance; }

    // Home to the selector, paged to that store (0 food, 1 wallpaper), then into it.
    void openSelector() { go(states::storeSelector_Scr); }
    void openStore(int page) {
        openSelector();
        for (int i = 0; i < 2 && selector().actualLooking != page; ++i) ASSERT_TRUE(click(content::names::kSelectorNext));
        ASSERT_TRUE(click(content::names::kSelectorOpen));
        for (int i = 0; i < 120 && !store().isOpen(); ++i) stepFrames(1);
        ASSERT_TRUE(store().isOpen());
        ASSERT_EQ(state(), page == 0 ? states::foodStore_Scr : states::wallStore_Scr);
        stepSeconds(static_cast<float>(gameController::kScreenAppearSeconds));  // the store comes up
    }
    void openFoodStore() { openStore(0); }
    void openWallStore() { openStore(1); }
    // Taps the slide's card at that position.
    bool tapCard(std::size_t index) {
        const auto& buttons = store().storeSlideButtons;
        if (index >= buttons.size() || !buttons[index]) return false;
        const bool hit = ui.tap(buttons[index].get()).hit();
        stepSeconds(1.0f);
        return hit;
    }
};
