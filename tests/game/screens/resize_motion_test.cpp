// A resize never fights motion: the widgets that slide, pop in or are moved by the screen flow
// carry their responsive values on still nodes (a wrapper, or the parts inside them), so a
// window turned mid-entrance or mid-round re-lays the screen out and leaves the motion alone.
#include <vector>

#include "engine/core/screen.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using content::names::kSettingsPanel;
using content::names::kTopBar;

class ResizeDuringMotion : public GameSceneFixture {
protected:
    engine::Screen screen{engine, {1080, 1920}};

    // What moves in the settings entrance, tick by tick: the bar's top and bottom edges as it
    // slides down, and the card's pop (the canvas is as tall in both orientations).
    struct Pose {
        float barTop;
        float barBottom;
        float cardScale;
        bool operator==(const Pose&) const = default;
    };
    Pose pose() const {
        const engine::Rect bar = component<engine::LayoutRect>(kTopBar).rect();
        return {bar.max().y, bar.min.y, at(kSettingsPanel).localScale().x};
    }

    float frameWidth() const { return at(kSettingsPanel).parent()->getComponent<engine::LayoutRect>()->width(); }

    // Opens settings from home and records the entrance; `resizeAt` ticks in, the screen turns
    // to `turnedTo`. Closes again and waits until the bar is gone.
    std::vector<Pose> openSettings(int resizeAt = -1, glm::ivec2 turnedTo = {}) {
        EXPECT_TRUE(click("UI_spaceCamera/Settings"));
        std::vector<Pose> poses;
        for (int tick = 0; tick < 100; ++tick) {
            if (tick == resizeAt) screen.setSize(turnedTo);
            stepTicks(1);
            poses.push_back(pose());
        }
        EXPECT_TRUE(click(content::names::kTopBarClose));
        stepSeconds(2.0f);
        return poses;
    }
};

TEST_F(ResizeDuringMotion, TurningTheScreenMidEntranceNeitherSnapsTheTopBarNorThePanel) {
    // The first opening builds the panel's contents as it goes; the second is what every later one plays.
    openSettings();
    const std::vector<Pose> still = openSettings();
    const float portraitWidth = frameWidth();
    ASSERT_NE(still[2], still.back()) << "the entrance is still moving three ticks in";
    ASSERT_EQ(state(), states::home_Scr);

    const std::vector<Pose> turned = openSettings(3, {1920, 1080});
    EXPECT_EQ(turned, still) << "the slide and the pop go on from where they were";
    // The screen was laid out again mid-entrance: the bar's close button stepped in from the
    // corner, the card's frame took its landscape width.
    EXPECT_EQ(component<engine::LayoutRect>(content::names::kTopBarClose).anchoredPosition().x, -130.0f);
    EXPECT_GT(frameWidth(), portraitWidth) << "the card's frame is wider in landscape";
}

// The screen flow moves the coin counter and the best score between home and play; a resize in
// play lays the screen out again and leaves them where play put them.
TEST_F(ResizeDuringMotion, TurningTheScreenInPlayLeavesWhatTheScreenFlowMovedWhereItIs) {
    ASSERT_TRUE(click("UI_spaceCamera/TapArea"));
    ASSERT_EQ(state(), states::gameplay_Scr);
    const float wallet = posY("UI_spaceCamera/Wallet");
    const float best = posY("UI_spaceCamera/HighScore");
    ASSERT_NE(wallet, -270.0f) << "play moved the coin counter up from its home place";
    for (const glm::ivec2 size : {glm::ivec2{1920, 1080}, glm::ivec2{1080, 2340}, glm::ivec2{1080, 1920}}) {
        screen.setSize(size);
        stepFrames(2);
        EXPECT_EQ(posY("UI_spaceCamera/Wallet"), wallet) << size.x << "x" << size.y;
        EXPECT_EQ(posY("UI_spaceCamera/HighScore"), best) << size.x << "x" << size.y;
    }
}

}  // namespace
