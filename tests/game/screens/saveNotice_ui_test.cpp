// The save notice in the booted game: shown once when saving stops working, with the reason,
// over play that goes on under it; gone after a few seconds; shown again when saving works.
#include <filesystem>
#include <fstream>

#include "engine/ui/ui_group.h"
#include "game/progress/gameDataFile.h"
#include "game/ui/saveNotice.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNotice = "UI_spaceOverlay/SaveNotice";
constexpr const char* kNoticeText = "UI_spaceOverlay/SaveNotice/Pill/Text";

class SaveNoticeInGame : public GameSceneFixture {
protected:
    float noticeAlpha() const { return component<engine::UiGroup>(kNotice).alpha(); }
    int noticesLogged() const {
        int count = 0;
        for (const std::string& line : log().lines()) count += line.find("[notice]") != std::string::npos;
        return count;
    }
};

TEST_F(SaveNoticeInGame, SaysOnceWhySavingFailsLetsPlayGoOnAndSaysWhenSavingWorksAgain) {
    EXPECT_EQ(noticeAlpha(), 0.0f) << "hidden while saving works";
    // The data folder is taken away and a plain file put in its place, so it cannot be made again.
    fs::remove_all(dataFolder.path());
    std::ofstream(dataFolder.path()) << "not a folder";
    data().wallet = 55;
    data().save(true, false, false, false);
    stepFrames(1);
    EXPECT_EQ(label(kNoticeText), "Progress can't be saved right now: the data folder is missing");
    EXPECT_EQ(noticeAlpha(), 1.0f);
    EXPECT_TRUE(click("UI_spaceCamera/TapArea")) << "the notice lets the tap through";
    EXPECT_EQ(state(), states::gameplay_Scr);

    data().save(true, false, false, false);
    EXPECT_EQ(noticesLogged(), 1) << "told once, not at every failed save";
    stepSeconds(saveNotice::m_shownSeconds + 0.1f);
    EXPECT_EQ(noticeAlpha(), 0.0f) << "gone after a few seconds";

    fs::remove(dataFolder.path());
    data().save(true, false, false, false);
    stepFrames(1);
    EXPECT_EQ(label(kNoticeText), "Progress is saved again");
    EXPECT_EQ(noticeAlpha(), 1.0f);
    EXPECT_EQ(noticesLogged(), 2);
    EXPECT_TRUE(fs::is_directory(dataFolder.path())) << "the folder is made again";
    EXPECT_EQ(loadGameDataFile(dataFolder.path() / "gameData.dat").value().getPlayerWallet(), 55);
}

}  // namespace
