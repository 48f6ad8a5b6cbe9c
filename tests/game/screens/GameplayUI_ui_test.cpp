// The widgets of the home, play, continue and game-over screens through the real game scene:
// what each screen shows, where the coin counter and the high score sit, the main button's
// height, and the extra-coin rewards with their daily allowance.
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_group.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/GameplayUI.h"
#include "game/progress/gameDataFile.h"
#include "game/ui/quoteController.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

constexpr const char* kWallet = "UI_spaceCamera/Wallet";
constexpr const char* kHighScore = "UI_spaceCamera/HighScore";
constexpr const char* kMainButton = "UI_spaceCamera/Continue/Slot/MainButton";
constexpr const char* kExtraCoins = "UI_spaceCamera/ExtraCoins";
constexpr const char* kTipJar = "UI_spaceCamera/Wallet/Pill/Value";

// Whether each widget is switched on, screen by screen through one round and back home.
struct Widget {
    const char* path;
    bool home, play, cont, over, homeAgain;
};
const Widget kWidgets[] = {
    {"UI_spaceCamera/Brand", 1, 0, 0, 0, 1},
    {"UI_spaceCamera/Store", 1, 0, 0, 0, 1},
    {"UI_spaceCamera/Stats", 1, 0, 0, 0, 1},
    {kExtraCoins, 1, 0, 0, 0, 1},
    {"UI_spaceCamera/Settings", 1, 1, 0, 0, 1},
    {"UI_spaceCamera/Settings/Gear", 1, 0, 0, 0, 1},
    {"UI_spaceCamera/Settings/Pause", 0, 1, 1, 1, 0},
    {"UI_spaceCamera/Points", 0, 1, 0, 0, 0},
    {kHighScore, 0, 1, 1, 1, 0},
    {"UI_spaceCamera/ComboBar", 0, 1, 0, 0, 0},
    {"UI_spaceCamera/Continue", 0, 0, 1, 1, 0},
    {"UI_spaceCamera/Continue/Receipt/Question", 0, 0, 1, 0, 0},
    {"UI_spaceCamera/Continue/Slot/MainButton/DeliverPlate", 0, 0, 1, 0, 0},
    {"UI_spaceCamera/Continue/Receipt/CoinsEarned", 0, 0, 0, 1, 0},
    {"UI_spaceCamera/Continue/Receipt/PointsAndSocial", 0, 0, 0, 1, 0},
    {"UI_spaceCamera/Continue/Slot/MainButton/NewOrder", 0, 0, 0, 1, 0},
    {kWallet, 1, 1, 1, 1, 1},
};

class ScreenWidgets : public GameSceneFixture {
protected:
    bool switchedOn(const char* path) const { return at(path).activeSelf(); }
    std::vector<bool> snapshot() const {
        std::vector<bool> on;
        for (const Widget& w : kWidgets) on.push_back(switchedOn(w.path));
        return on;
    }
    GameData savedRecord() const {
        std::ifstream file(data().filePath(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        auto record = decodeGameData(bytes);
        EXPECT_TRUE(record.ok());
        return record.ok() ? record.value() : GameData{};
    }
};

TEST_F(ScreenWidgets, EachScreenShowsItsWidgetsThroughARoundAndBackHome) {
    struct Step {
        states screen;
        bool Widget::*column;
        float walletY, highScoreY, mainButtonHeight;
    };
    // The high score keeps its built place until play moves it; home leaves it where it is.
    const Step steps[] = {
        {states::home_Scr, &Widget::home, -270, -330, 256},   {states::gameplay_Scr, &Widget::play, 0, -330, 256},
        {states::continue_Scr, &Widget::cont, 0, 0, 256},     {states::gameOver_Scr, &Widget::over, 0, 0, 128},
        {states::home_Scr, &Widget::homeAgain, -270, 0, 128},
    };
    for (const Step& step : steps) {
        if (state() != step.screen) go(step.screen);
        ASSERT_EQ(state(), step.screen);
        for (const Widget& w : kWidgets) EXPECT_EQ(switchedOn(w.path), w.*step.column) << w.path << " on " << stateName(step.screen);
        EXPECT_FLOAT_EQ(posY(kWallet), step.walletY) << stateName(step.screen);
        EXPECT_FLOAT_EQ(posY(kHighScore), step.highScoreY) << stateName(step.screen);
        EXPECT_FLOAT_EQ(height(kMainButton), step.mainButtonHeight) << stateName(step.screen);
    }
}

TEST_F(ScreenWidgets, PlayAfterAContinueShowsThePauseButtonAgain) {
    data().wallet = 1000;
    go(states::gameplay_Scr);
    go(states::continue_Scr);
    ASSERT_FALSE(switchedOn("UI_spaceCamera/Settings"));
    Gameplay::_continuePlaying.raise();  // paid
    stepFrames(1);
    ASSERT_EQ(state(), states::gameplay_Scr);
    EXPECT_TRUE(shown("UI_spaceCamera/Settings"));
    EXPECT_TRUE(shown("UI_spaceCamera/Settings/Pause"));
    EXPECT_FALSE(shown("UI_spaceCamera/Settings/Gear"));
    EXPECT_TRUE(click("UI_spaceCamera/Settings")) << "nothing covers it";
}

TEST_F(ScreenWidgets, OtherScreensLeaveTheWidgetsAsTheLastRoundScreenLeftThem) {
    for (states paused : {states::settings_Scr, states::stats_Scr}) {
        go(states::gameplay_Scr);
        const std::vector<bool> before = snapshot();
        go(paused);
        EXPECT_EQ(snapshot(), before) << stateName(paused);
        EXPECT_FLOAT_EQ(posY(kWallet), 0.0f);
        go(states::home_Scr);
    }
}

TEST_F(ScreenWidgets, ExtraCoinRewardsPayAndTheTwentiethHidesTheButtonUntilTheCountIsReset) {
    struct Case {
        int countBefore;
        bool shownAfter;
    };
    // The 20th claim hides the button at once; one that arrives beyond the allowance still pays.
    const Case cases[] = {{0, true}, {18, true}, {19, false}, {25, false}};
    for (const Case& c : cases) {
        data().extraTipRewardDailyCounter = c.countBefore;
        go(states::stats_Scr);
        go(states::home_Scr);
        ASSERT_EQ(switchedOn(kExtraCoins), c.countBefore < 20) << c.countBefore;
        const int wallet = data().wallet;
        GameplayUI::_extraTipsReward.raise(10);
        EXPECT_EQ(data().wallet, wallet + 10) << c.countBefore;
        EXPECT_EQ(data().extraTipRewardDailyCounter, c.countBefore + 1);
        EXPECT_EQ(label(kTipJar), std::to_string(wallet + 10)) << "the coin counter follows the wallet";
        EXPECT_EQ(switchedOn(kExtraCoins), c.shownAfter) << c.countBefore;
        const GameData saved = savedRecord();
        EXPECT_EQ(saved.getPlayerWallet(), wallet + 10);
        EXPECT_EQ(saved.getExtraTipRewardDailyCounter(), c.countBefore + 1);
    }
    // The next visit home keeps it hidden; once the daily panel has reset the count it returns.
    go(states::stats_Scr);
    go(states::home_Scr);
    EXPECT_FALSE(switchedOn(kExtraCoins));
    data().extraTipRewardDailyCounter = 0;
    go(states::stats_Scr);
    go(states::home_Scr);
    EXPECT_TRUE(switchedOn(kExtraCoins));
}

TEST_F(ScreenWidgets, ATapAtHomeStartsTheRoundAndThePlayWidgetsShow) {
    ASSERT_TRUE(click("UI_spaceCamera/TapArea"));
    EXPECT_EQ(state(), states::gameplay_Scr);
    EXPECT_TRUE(shown("UI_spaceCamera/Points"));
    EXPECT_TRUE(shown("UI_spaceCamera/ComboBar"));
    EXPECT_FALSE(shown("UI_spaceCamera/Brand"));
}

// The motion the screens own: the banner's "intro" and the logo's stars.
using ScreenMotion = GameSceneFixture;

TEST_F(ScreenMotion, TheBannerFlashesItsTwoLinesAndGoesAgain) {
    ASSERT_TRUE(quoteController::instance);
    auto& banner = component<engine::UiGroup>(content::names::kBannerWidget);
    EXPECT_FLOAT_EQ(banner.alpha(), 0.0f);
    for (int time = 0; time < 2; ++time) {  // a second flash plays from the start again
        quoteController::instance->BGinfo_Intro("TIPS", "UP!");
        stepSeconds(0.5f);
        EXPECT_FLOAT_EQ(banner.alpha(), 1.0f);
        EXPECT_EQ(label(content::names::kBannerFirstLine), "TIPS");
        EXPECT_EQ(label(content::names::kBannerSecondLine), "UP!");
    }
    stepSeconds(1.5f);
    EXPECT_FLOAT_EQ(banner.alpha(), 0.0f);
}

TEST_F(ScreenMotion, TheLogoStarsTwinkleOnceThenRemoveThemselves) {
    EXPECT_NE(engine.activeScene()->find("UI_spaceCamera/Brand/Stars"), nullptr);
    stepSeconds(2.6f);
    EXPECT_EQ(engine.activeScene()->find("UI_spaceCamera/Brand/Stars"), nullptr);
}

}  // namespace

namespace {

class ScreenShapes : public GameSceneFixture {
protected:
    engine::Screen screen{engine, {1080, 1920}};
};

// Each canvas's scale per shape, resized live: a landscape screen follows its height (the
// round's own widgets at 1440 reference units on phones, 1600 at 16:10, 1920 on tablets; the
// overlay's at the scale the same screen has upright), the tallest phones follow the width,
// upright tablets the height.
TEST_F(ScreenShapes, TheRoundsCanvasesFollowTheScreensShape) {
    struct Case {
        glm::ivec2 size;
        float overlayScale;
        float roundScale;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f, 1.0f},
        {{1920, 1080}, 1.0f, 1080.0f / 1440.0f},
        {{1080, 2340}, 1.0f, 1.0f},
        {{2340, 1080}, 1.0f, 1080.0f / 1440.0f},
        {{1536, 2048}, 2048.0f / 1920.0f, 2048.0f / 1920.0f},
        {{1280, 800}, 800.0f / 1140.0f, 800.0f / 1600.0f},
        {{2048, 1536}, 1536.0f / 1440.0f, 1536.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        screen.setSize(c.size);
        stepFrames(1);
        EXPECT_FLOAT_EQ(component<engine::Canvas>(content::names::kUiSpaceOverlay).scaleFactor(), c.overlayScale)
            << c.size.x << "x" << c.size.y;
        EXPECT_FLOAT_EQ(component<engine::Canvas>(content::names::kUiSpaceCamera).scaleFactor(), c.roundScale)
            << c.size.x << "x" << c.size.y;
    }
}

}  // namespace
