// Draws every panel of the menus and the notification pop-up over the kitchen on a real GL ES
// context, opened through their buttons, and leaves menu-settings.png, menu-about.png,
// menu-close.png, menu-stats.png and menu-popup.png in the build folder for a human to look at
// (the docs folder keeps copies). Needs a display; CTest runs it under its own Xvfb.
#include "content/scenes/node_names.h"
#include "game/ui/popups/popup_notificationManager.h"
#include "tests/game/screens/display_fixture.h"

namespace {

using namespace content::names;

class MenusOnDisplay : public GameOnDisplay {
protected:
    void open(const std::string& path) {
        ASSERT_TRUE(click(path)) << path;
        stepSeconds(1.0f);  // the bar's slide and the appear animations are over
    }
};

TEST_F(MenusOnDisplay, DrawsEveryPanelAndThePopup) {
    data().highScore_01 = 128;
    data().gamesPlayed = 31;
    data().foodPlayed = 412;
    data().pancakesPlayed = 19;
    data().piesPlayed = 7;
    data().wafflesPlayed = 5;
    open("UI_spaceCamera/Settings");
    const engine::FramePixels settings = shoot("menu-settings.png");
    EXPECT_GT(pixelAt(settings, "UI_spaceOverlay/TopBar/Bar/Face").r, 200) << "the tomato bar";
    EXPECT_LT(pixelAt(settings, std::string(kSettingsPanel) + "/Sound/Effects/Face").r, 120) << "the chocolate switch";
    open(std::string(kSettingsPanel) + "/Game/About");
    shoot("menu-about.png");
    open(kTopBarClose);
    open(std::string(kSettingsPanel) + "/Game/CloseGame");
    shoot("menu-close.png");
    open(std::string(kClosePanel) + "/Answers/No");
    open(kTopBarClose);
    open("UI_spaceCamera/Stats");
    shoot("menu-stats.png");
    open(kTopBarClose);
    ASSERT_EQ(state(), states::home_Scr);

    popup_notificationManager::_ShowPopup.raise(false, 1, 40, "Daily reward", "coins", "Claim");
    stepSeconds(1.0f);
    const engine::FramePixels popup = shoot("menu-popup.png");
    EXPECT_GT(pixelAt(popup, std::string(kPopupConfirm) + "/Face").r, 200) << "the tomato claim button";
}

}  // namespace
