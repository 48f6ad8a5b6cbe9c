// The combo bar and the points pop-up on the round screens. The test plays the round's part:
// it sets the round's statics and changes the multiplier as the session does when asked.
#include <cmath>

#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/gameplay/Gameplay.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

// Drives the combo bar and the points pop-up by raising Gameplay's events and stepping time, then
// reads the widgets back. In the bar tests a landing raises pointGained, the bar fills by the
// current step, and a bar that runs over or empties asks through _comboUpdate for a new
// multiplier, which the fixture's listener grants or refuses. In the pop-up tests a landing also
// supplies a food node, whose projected position the pop-up has to follow.
constexpr const char* kBar = "UI_spaceCamera/ComboBar/Track";
constexpr const char* kComboLabel = "UI_spaceCamera/ComboBar/Badge/Label";
constexpr const char* kPopup = "UI_spaceOverlay/GameplayOverlay/PointPopup";
constexpr const char* kPopupText = "UI_spaceOverlay/GameplayOverlay/PointPopup/Points";

// The step shrinks as the multiplier grows: 0.29 at x1, 0.27 at x3 and 0.25 at x5.
float stepFor(int multiplier) { return 0.3f - 0.01f * static_cast<float>(multiplier); }

class ComboBar : public RoundScreensFixture {
protected:
    int raisedUp = 0, raisedDown = 0, coins = 0;
    engine::ListenerId session = Gameplay::_comboUpdate.add([this](bool up) {
        // Counted before the limits are checked, so the counters show every request from the bar,
        // including those refused at x5 or x1.
        up ? ++raisedUp : ++raisedDown;
        int& value = Gameplay::m_comboValue;
        if (up ? value == 5 : value == 1) return;
        value += up ? 1 : -1;
        // The step has to change together with the multiplier, because the bar's next fill at the
        // new level uses it.
        Gameplay::m_increaseComboValueBy = stepFor(value);
    });
    engine::ListenerId coinListener = Gameplay::_newCoin.add([this](std::int32_t value) { coins += value; });

    void SetUp() override {
        RoundScreensFixture::SetUp();
        go(states::gameplay_Scr);
    }
    void TearDown() override {
        Gameplay::_comboUpdate.remove(session);
        Gameplay::_newCoin.remove(coinListener);
        RoundScreensFixture::TearDown();
    }
    engine::Slider& bar() const { return component<engine::Slider>(kBar); }
    // Writes the multiplier, step and bar directly without raising _comboUpdate, so the badge text
    // is not told of the new level.
    void atLevel(int multiplier, float value) {
        Gameplay::m_comboValue = multiplier;
        Gameplay::m_increaseComboValueBy = stepFor(multiplier);
        bar().setValue(value);
    }
    void land() { Gameplay::pointGained.raise(); }
};

TEST_F(ComboBar, StartsEmptyAtX1) {
    EXPECT_FLOAT_EQ(bar().value(), 0.0f);
    EXPECT_EQ(label(kComboLabel), "x1");
}

TEST_F(ComboBar, ASecondLandingDuringAFillRestartsItFromEmpty) {
    land();
    // The first fill is heading for 0.29, so a value between 0.1 and 0.29 shows that it is still
    // under way when the second landing comes.
    stepSeconds(0.2f);
    const float halfway = bar().value();
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.29f);
    land();
    EXPECT_LT(bar().value(), halfway) << "the new fill starts from 0";
    stepSeconds(0.4f);
    // The tolerance of 0.01 equals a tenth of a second of drain at 0.1 per second. Adding the step
    // to the interrupted value would overshoot it by more than 0.1.
    EXPECT_NEAR(bar().value(), 0.29f, 0.01f) << "one step from 0, not from where the first fill was";
}

TEST_F(ComboBar, AFillOverTheTopRaisesTheMultiplierAndFillsOneStepOfTheNewLevel) {
    // The step at x2 is 0.28, so the fill aims at 1.18 and passes the top. The bar then holds
    // about 0.27, the step of x3, and not 0.27 plus the 0.18 left over.
    atLevel(2, 0.9f);
    land();
    stepSeconds(0.6f);
    EXPECT_EQ(Gameplay::m_comboValue, 3);
    EXPECT_EQ(raisedUp, 1);
    EXPECT_EQ(label(kComboLabel), "x3");
    EXPECT_NEAR(bar().value(), stepFor(3), 0.02f) << "the leftover is dropped";
}

TEST_F(ComboBar, AtTheTopAFullBarPaysOneCoinPerFill) {
    // The fill aims at 0.9 + 0.25 = 1.15. Reaching the top at x5 pays a coin instead of raising
    // _comboUpdate, hence no request is counted.
    atLevel(5, 0.9f);
    land();
    stepSeconds(0.3f);
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(raisedUp, 0);
    EXPECT_EQ(Gameplay::m_comboValue, 5);
    EXPECT_FLOAT_EQ(bar().value(), 1.0f) << "the bar stayed full for the rest of the fill";
}

TEST_F(ComboBar, DrainsBetweenLandingsOnlyInPlay) {
    struct Case {
        states screen;
        int multiplier;
        float start;
        float seconds;
        int multiplierAfter;
        float low, high;  // where the bar ends
        const char* text;
    };
    // In the third row the bar empties after 0.1 s, drops to x2 and refills to 1, then drains for
    // the remaining 0.4 s to about 0.96.
    const Case cases[] = {
        {states::gameplay_Scr, 1, 0.0f, 1.0f, 1, 0.0f, 0.0f, "x1"},     // empty at x1 stays empty
        {states::gameplay_Scr, 1, 0.5f, 1.0f, 1, 0.39f, 0.41f, "x1"},   // 0.1 per second
        {states::gameplay_Scr, 3, 0.01f, 0.5f, 2, 0.93f, 0.97f, "x2"},  // empty at x3: x2, full, draining
        {states::settings_Scr, 3, 0.5f, 1.0f, 3, 0.5f, 0.5f, "x1"},     // the pause holds the bar
    };
    for (const Case& c : cases) {
        go(c.screen);
        raisedDown = 0;
        atLevel(c.multiplier, c.start);
        stepSeconds(c.seconds);
        EXPECT_EQ(Gameplay::m_comboValue, c.multiplierAfter) << c.multiplier << " from " << c.start;
        EXPECT_GE(bar().value(), c.low) << c.multiplier << " from " << c.start;
        EXPECT_LE(bar().value(), c.high) << c.multiplier << " from " << c.start;
        // At x1 the difference is 0, so an empty bar there must not even ask for a lower
        // multiplier.
        EXPECT_EQ(raisedDown, c.multiplier - c.multiplierAfter);
        // The text is compared just where the level moved, since atLevel() leaves the badge as it
        // was; that is why the settings row can say "x1" at multiplier 3.
        if (c.multiplierAfter != c.multiplier) {
            EXPECT_EQ(label(kComboLabel), c.text);
        }
        go(states::gameplay_Scr);
    }
}

TEST_F(ComboBar, NoDrainWhileAFillRuns) {
    atLevel(1, 0.3f);
    land();
    // Read right after the landing; from here a single falling frame would mean that the drain ran
    // against the fill.
    float last = bar().value();
    for (int frame = 0; frame < 20; ++frame) {
        stepFrames(1);
        EXPECT_GE(bar().value(), last) << "frame " << frame;
        last = bar().value();
    }
}

TEST_F(ComboBar, TheContinueAndGameOverScreensResetTheBarAndText) {
    for (states screen : {states::continue_Scr, states::gameOver_Scr}) {
        go(states::gameplay_Scr);
        atLevel(4, 0.7f);
        Gameplay::m_comboValue = 1;  // the loss sets the multiplier back
        go(screen);
        EXPECT_FLOAT_EQ(bar().value(), 0.0f) << stateName(screen);
        EXPECT_EQ(label(kComboLabel), "x1") << stateName(screen);
    }
}

// --- the points pop-up ---------------------------------------------------------------------------

class PointPopup : public RoundScreensFixture {
protected:
    void SetUp() override {
        RoundScreensFixture::SetUp();
        go(states::gameplay_Scr);
    }
    engine::SceneNode& item(const std::string& name, engine::Vec3 at) {
        engine::SceneNode& food = engine.activeScene()->createNode(name);
        food.setPosition(at);
        return food;
    }
    // The item and the points are stored before the event is raised, because the pop-up takes both
    // from Gameplay when it hears of the landing. The newest item is the last in the list.
    void land(engine::SceneNode& food, int points) {
        Gameplay::_foodItemsInScene.push_back(&food);
        Gameplay::m_lastGamePointsGained = points;
        Gameplay::pointGained.raise();
    }
    engine::SceneNode& popup() const { return at(kPopup); }
    float alpha() const { return component<engine::TextLabel>(kPopupText).colour().a; }
    // The pop-up's position is compared directly with the camera's projection of the item, so both
    // are in screen pixels.
    engine::Vec2 onScreen() const { return engine::Vec2(popup().position()); }
    engine::Vec2 projected(const engine::SceneNode& food) const { return engine::Vec2(camera->worldToScreenPoint(food.position())); }
};

TEST_F(PointPopup, HiddenUntilTheFirstPoint) {
    EXPECT_EQ(popup().localScale(), engine::Vec3(0.0f));
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

TEST_F(PointPopup, GrowsInOverTheLandedItemFollowsItAndFadesOut) {
    engine::SceneNode& food = item("food", {0.4f, 1.2f, 0.0f});
    land(food, 7);
    EXPECT_EQ(label(kPopupText), "7<size=50>pts</size>");
    // The position is brought up to date by a frame, while the text above is already set by the
    // event itself.
    stepFrames(1);
    const engine::Vec2 where = onScreen();
    EXPECT_NEAR(where.x, projected(food).x, 0.5f);
    EXPECT_NEAR(where.y, projected(food).y, 0.5f);
    food.setPosition({-0.3f, 1.5f, 0.0f});  // the stack wobbles; the pop-up rides along
    stepFrames(1);
    EXPECT_NEAR(onScreen().x, projected(food).x, 0.5f);
    stepSeconds(0.6f);
    // At this point growth has finished and the fade has not; the next 0.35 s completes it.
    EXPECT_NEAR(popup().localScale().x, 1.0f, 1e-4f);
    EXPECT_GT(alpha(), 0.0f);
    stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    const engine::Vec2 rest = onScreen();
    food.setPosition({0.5f, 2.5f, 0.0f});
    stepFrames(1);
    EXPECT_EQ(onScreen(), rest) << "after the fade it no longer follows";
}

TEST_F(PointPopup, ANewPointRestartsItOnTheNewItem) {
    engine::SceneNode& first = item("first", {0.0f, 1.0f, 0.0f});
    engine::SceneNode& second = item("second", {0.6f, 1.8f, 0.0f});
    land(first, 1);
    stepSeconds(0.7f);
    land(second, 2);
    // No frame has run since the second landing, so scale and alpha must be reset within the
    // event.
    EXPECT_LT(popup().localScale().x, 0.5f) << "from scale 0 again";
    EXPECT_GT(alpha(), 0.95f) << "and fully visible again";
    EXPECT_EQ(label(kPopupText), "2<size=50>pts</size>");
    stepFrames(1);
    EXPECT_NEAR(onScreen().x, projected(second).x, 0.5f);
}

TEST_F(PointPopup, StaysPutWhenItsItemIsDestroyedAndHidesOnTheContinueScreen) {
    engine::SceneNode& food = item("food", {0.2f, 1.0f, 0.0f});
    land(food, 3);
    stepFrames(2);
    const engine::Vec2 rest = onScreen();
    engine.destroy(food);
    stepSeconds(0.3f);
    // The exact comparison shows that the pop-up keeps its last position once the node it followed
    // is gone.
    EXPECT_EQ(onScreen(), rest);
    // No frame is stepped after the state change, so the change itself has to hide the pop-up.
    flow().gameState(states::continue_Scr);
    EXPECT_EQ(popup().localScale(), engine::Vec3(0.0f));
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

// A pop-up still growing or fading when the round is interrupted stays hidden over the receipt.
TEST_F(PointPopup, StaysHiddenOverTheContinueAndGameOverScreens) {
    for (states end : {states::continue_Scr, states::gameOver_Scr}) {
        go(states::gameplay_Scr);
        land(item("food", {0.2f, 1.0f, 0.0f}), 3);
        stepFrames(3);
        // Proves that the pop-up was showing; otherwise the checks below would pass without
        // testing anything.
        ASSERT_GT(popup().localScale().x, 0.0f);
        flow().gameState(end);
        // Gives a grow or fade animation that was not stopped the time to bring the pop-up back.
        stepSeconds(0.5f);
        EXPECT_EQ(popup().localScale(), engine::Vec3(0.0f)) << stateName(end);
        EXPECT_FLOAT_EQ(alpha(), 0.0f) << stateName(end);
    }
}

}  // namespace
