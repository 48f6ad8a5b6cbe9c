// The side panels' own landscape layout, in the real game scene: a card made of sections stacks
// them in portrait and stands them side by side when the screen turns, and stacks them again
// when it turns back, whenever the card was first shown.
#include <cmath>
#include <string>

#include "engine/core/screen.h"
#include "tests/game/ui/menus_fixture.h"

namespace {

using namespace content::names;

class PanelShapes : public MenusTest {
protected:
    engine::Screen screen{engine, {1080, 1920}};

    engine::Vec2 centre(const std::string& path) {
        ui.updateLayout();
        const engine::SceneNode& node = at(path);
        const engine::LayoutRect& rect = *node.getComponent<engine::LayoutRect>();
        return engine::Vec2(node.localToWorld() * glm::vec4(rect.rect().centre(), 0.0f, 1.0f));
    }
    // How the second section sits from the first.
    std::string arrangement(const std::string& first, const std::string& second) {
        const engine::Vec2 a = centre(first), b = centre(second);
        if (std::abs(a.y - b.y) < 1.0f && b.x > a.x) return "side by side";
        if (std::abs(a.x - b.x) < 1.0f && std::abs(b.y - a.y) > 1.0f) return "stacked";
        return "neither";
    }
    void turn(glm::ivec2 size) {
        screen.setSize(size);
        stepFrames(2);
    }
};

TEST_F(PanelShapes, SectionsStackInPortraitAndStandSideBySideInLandscape) {
    struct Case {
        const char* opener;  // from home
        const char* then;    // a button in the first panel, or nothing
        const char* panel;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"UI_spaceCamera/Settings", nullptr, kSettingsPanel, "Sound", "Game"},
        {"UI_spaceCamera/Settings", "Game/About", kAboutPanel, "TheGame", "TheBaker"},
        {"UI_spaceCamera/Stats", nullptr, kStatsPanel, "Rows/Player", "Rows/Foods"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // The first showing happens in landscape for about: its card was built, not yet shown.
        if (c.then) turn({1920, 1080});
        tap(c.opener);
        if (c.then) tap(under(kSettingsPanel, c.then));
        ASSERT_TRUE(shown(c.panel));
        const std::string first = under(c.panel, c.first), second = under(c.panel, c.second);
        turn({1920, 1080});
        EXPECT_EQ(arrangement(first, second), "side by side");
        const float landscapeWidth = component<engine::LayoutRect>(c.panel).width();
        turn({1080, 1920});
        EXPECT_EQ(arrangement(first, second), "stacked");
        EXPECT_LT(component<engine::LayoutRect>(c.panel).width(), landscapeWidth / 1.5f) << "and the card narrows again";
        for (int i = 0; i < 3 && state() != states::home_Scr; ++i) {
            press(engine::Key::Escape);
            stepSeconds(1.0f);
        }
        ASSERT_EQ(state(), states::home_Scr);
    }
}

// A browser tab cannot close itself, so its settings hide "Close the Game": the card then ends
// right under "About the Game", upright, with no empty band where the button was.
TEST_F(PanelShapes, AHiddenButtonLeavesNoEmptyBandInItsCard) {
    tap("UI_spaceCamera/Settings");
    ASSERT_TRUE(shown(kSettingsPanel));
    const auto bottomOf = [&](const std::string& path) {
        ui.updateLayout();
        const engine::SceneNode& node = at(path);
        const engine::LayoutRect& rect = *node.getComponent<engine::LayoutRect>();
        return (node.localToWorld() * glm::vec4(rect.rect().min, 0.0f, 1.0f)).y;
    };
    const float margin = bottomOf(under(kSettingsPanel, "Game/CloseGame")) - bottomOf(kSettingsPanel);
    at(under(kSettingsPanel, "Game/CloseGame")).setActive(false);
    stepFrames(2);
    EXPECT_NEAR(bottomOf(under(kSettingsPanel, "Game/About")) - bottomOf(kSettingsPanel), margin, 1.0f)
        << "the card ends under About as it did under Close";
}

}  // namespace
