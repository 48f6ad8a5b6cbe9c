// Draws the home, play, continue and game-over screens over the kitchen on a real GL ES
// context and leaves screen-home.png, screen-play.png, screen-continue.png and
// screen-gameover.png in the build folder for a human to look at (the docs folder keeps
// copies). The round's labels are filled in as a round in progress would leave them. Needs a
// display; CTest runs it under its own Xvfb.
#include <string>

#include "engine/ui/slider.h"
#include "tests/game/screens/display_fixture.h"

namespace {

class ScreensOnDisplay : public GameOnDisplay {
protected:
    void setText(const char* path, const std::string& text) { component<engine::TextLabel>(path).setText(text); }
    // A round well under way: 27 points at x3, 245 coins, best 128.
    void roundInProgress() {
        data().wallet = 245;
        data().highScore_01 = 128;
        flow().updateTipJarText();
        setText("UI_spaceCamera/Points/Value", "27");
        setText("UI_spaceCamera/HighScore/Pill/Value", "128");
        setText("UI_spaceCamera/ComboBar/Badge/Label", "x3");
    }
};

TEST_F(ScreensOnDisplay, DrawsTheFourScreens) {
    stepSeconds(1.0f);  // the logo's stars are twinkling
    const engine::FramePixels home = shoot("screen-home.png");
    EXPECT_GT(pixelAt(home, "UI_spaceCamera/Store").r, 200) << "the tomato store button";

    go(states::gameplay_Scr);
    roundInProgress();
    component<engine::Slider>("UI_spaceCamera/ComboBar/Track").setValue(0.62f);
    setText("UI_spaceCamera/Wallet/TipQuote/Text", "+2");
    setText("UI_spaceCamera/Wallet/TipQuote/Shadow", "+2");
    component<engine::AnimationController>("UI_spaceCamera/Wallet/TipQuote").play("tipsEarnedEntry");
    // As quoteController::BGinfo_Intro flashes it when a round starts.
    setText(content::names::kBannerFirstLine, "Pancake");
    setText(content::names::kBannerSecondLine, "time!");
    component<engine::AnimationController>(content::names::kBannerWidget).setTrigger("intro");
    engine::SceneNode& landed = engine.activeScene()->createNode("landed");
    landed.setPosition({0.3f, 1.2f, 0.0f});
    Gameplay::_foodItemsInScene.push_back(&landed);
    Gameplay::m_lastGamePointsGained = 3;
    Gameplay::pointGained.raise();
    stepSeconds(0.45f);
    component<engine::Slider>("UI_spaceCamera/ComboBar/Track").setValue(0.62f);
    shoot("screen-play.png");
    stepSeconds(1.5f);  // the banner, the tip and the pop-up have played out when the item falls
    Gameplay::_foodItemsInScene.clear();

    go(states::continue_Scr);
    // Offline, as these machines are, the round hides the video button.
    at(content::names::kContinueByAdsButton).setActive(false);
    setText(content::names::kContinueOrders, "Order #12");
    setText(content::names::kContinueReceipt, "Receipt #1");
    setText(content::names::kContinueOrderDetails, "9 x Classic Pancakes");
    setText(content::names::kContinueScore, "27");
    setText(content::names::kPayCaption, "Pay $40");
    component<engine::Slider>(content::names::kContinueTimer).setValue(0.35f);
    stepFrames(2);
    const engine::FramePixels cont = shoot("screen-continue.png");
    EXPECT_GT(pixelAt(cont, "UI_spaceCamera/Continue/Receipt/Question/Pay").g, 150) << "the butter pay button";

    go(states::gameOver_Scr);
    setText(content::names::kContinueScore, "27");
    setText(content::names::kTipsEarnedLabel, "Earned Tips $5");
    stepFrames(2);
    shoot("screen-gameover.png");
}

}  // namespace
