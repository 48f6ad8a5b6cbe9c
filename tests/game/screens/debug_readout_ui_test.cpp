// The debug readout of the combo values: hidden unless the app asks for it.
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/gameStatsReference.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

// Checks both sides of one switch: with no DebugOverlay service the readout node is off, and with
// one set to shown its three labels follow Gameplay's static combo values after a single frame.
constexpr const char* kReadout = "UI_spaceOverlay/GameplayOverlay/DebugReadout";

class DebugReadoutHidden : public RoundScreensFixture {};

// activeSelf reads the node's own flag, so a hidden parent cannot make this pass.
TEST_F(DebugReadoutHidden, StaysOffWithoutTheDebugOverlay) { EXPECT_FALSE(at(kReadout).activeSelf()); }

class DebugReadoutShown : public RoundScreensFixture {
protected:
    DebugOverlay overlay{.shown = true};
    void SetUp() override {
        // Registered before the base SetUp, which builds the screens and steps their first frames.
        engine.setService<DebugOverlay>(&overlay);
        RoundScreensFixture::SetUp();
    }
    void TearDown() override {
        RoundScreensFixture::TearDown();
        engine.setService<DebugOverlay>(nullptr);
    }
};

TEST_F(DebugReadoutShown, WritesTheThreeComboValuesEveryFrame) {
    struct Case {
        int combo;
        float velocity, step;
        const char* velocityText;
        const char* stepText;
    };
    // The second velocity is 0.1 + 0.015 * 3 = 0.145, expected without float noise or trailing
    // zeros.
    const Case cases[] = {
        {1, 0.1f, 0.3f, "0.1", "0.3"}, {3, 0.1f + 0.015f * 3.0f, 0.27f, "0.145", "0.27"}, {5, 0.415f, 0.25f, "0.415", "0.25"}};
    ASSERT_TRUE(shown(kReadout));
    for (const Case& c : cases) {
        // These statics outlive the test; the base SetUp resets them to 1, 0.1 and 0.29.
        Gameplay::m_comboValue = c.combo;
        Gameplay::m_comboSlideVelocity = c.velocity;
        Gameplay::m_increaseComboValueBy = c.step;
        stepFrames(1);
        EXPECT_EQ(label(std::string(kReadout) + "/ComboValue"), "<b>Combo:</b> x" + std::to_string(c.combo));
        EXPECT_EQ(label(std::string(kReadout) + "/ComboDecreaseVelocity"), std::string("<b>Combo Velocity:</b> ") + c.velocityText);
        EXPECT_EQ(label(std::string(kReadout) + "/ComboIncreaseValue"), std::string("<b>Combo Increase value: </b>") + c.stepText);
    }
}

}  // namespace
