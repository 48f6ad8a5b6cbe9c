/*
 * Checks how a canvas turns screen pixels into UI units, when it does so within a tick, and in
 * what order several canvases are drawn. The scale arithmetic is tested on a bare CanvasScaler,
 * and the rest on live canvases that the fixture's screen, layout pass and engine steps drive.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using test::expectNear;

class Canvases : public test::UiFixture {};

TEST(CanvasScalerMaths, FollowsWidthHeightOrBothInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    // The two ratios are blended as logarithms. At 2160 x 960 they are 2 and 0.5, so a match of
    // 0.5 gives 1, where a plain average would give 1.25.
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},  {{540, 960}, 0.5f, 0.5f},   {{1080, 2400}, 0.0f, 1.0f},
        {{1080, 2400}, 1.0f, 1.25f}, {{2160, 960}, 0.5f, 1.0f},  {{1440, 1920}, 0.0f, 4.0f / 3.0f},
        {{1440, 1920}, 1.0f, 1.0f},  {{1440, 1920}, 7.0f, 1.0f},  // match beyond 1 counts as 1
        {{0, 1920}, 0.5f, 1.0f},                                  // a screen with no size keeps the scale at 1
    };
    for (const Case& c : cases) {
        scaler.match = c.match;
        EXPECT_NEAR(scaler.scaleFactorFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(Canvases, CoverTheScreenInUnitsAndPlaceNodesInPixels) {
    auto& scaler = canvas.node().addComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.match = 1.0f;
    screen.setSize({540, 960});
    // The expectations hold after a layout pass, not straight after setSize(). Match 1 follows the
    // height: 960 / 1920 = 0.5, and the width becomes 540 / 0.5 = 1080 units.
    ui.updateLayout();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    expectNear(canvas.rect().size(), {1080, 1920}, "canvas size in UI units");

    LayoutRect& topRight =
        createUiNode(canvas.node(), "corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {100, 100}});
    expectNear(Vec2(topRight.worldCorners()[2]), {540, 960}, "upper-right corner at the screen's corner");
    expectNear(Vec2(topRight.worldCorners()[0]), {490, 910}, "100 units are 50 pixels");

    screen.setSize({1080, 1920});
    ui.updateLayout();
    expectNear(Vec2(topRight.worldCorners()[2]), {1080, 1920}, "follows a resized screen");
}

// Reads the width of the canvas it is under, when created and in each frame.
struct CanvasWidthProbe : Component {
    std::vector<float> widths;
    void onCreate() override { record(); }
    void onUpdate() override { record(); }
    // Needs a parent node with a LayoutRect, since neither pointer is checked.
    void record() { widths.push_back(node().parent()->getComponent<LayoutRect>()->width()); }
};

TEST_F(Canvases, AreSizedForTheScreenBeforeAnythingUnderThemReadsThem) {
    SceneNode& fresh = engine.activeScene()->createNode("fresh");
    fresh.addComponent<Canvas>();
    auto& probe = fresh.createChild("probe").addComponent<CanvasWidthProbe>();
    stepTicks(1);
    screen.setSize({1280, 720});  // a resize read in the same tick
    stepTicks(1);
    // One width comes from onCreate and one from onUpdate in each tick. The final 1280 shows that
    // the canvas was resized before the probe's update in that same tick.
    EXPECT_EQ(probe.widths, (std::vector<float>{1080, 1080, 1280}));
}

TEST_F(Canvases, DrawingOrderPutsOverlaysOnTopAndFarPlanesFirst) {
    Canvas& near = createCanvas(*engine.activeScene(), "near", CanvasMode::CameraSpace);
    near.planeDistance = 5;
    Canvas& far = createCanvas(*engine.activeScene(), "far", CanvasMode::CameraSpace);
    far.planeDistance = 50;
    Canvas& popups = createCanvas(*engine.activeScene(), "popups");
    popups.sortOrder = 10;
    Canvas& background = createCanvas(*engine.activeScene(), "background");
    background.sortOrder = -1;

    // Camera-space canvases come first, by falling plane distance (50, then 5), followed by the
    // overlays by rising sortOrder. The fixture's own canvas makes the fifth.
    const std::vector<Canvas*> order = Canvas::canvasesOf(engine);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], &far);
    EXPECT_EQ(order[1], &near);
    EXPECT_EQ(order[2], &background);
    EXPECT_EQ(order[3], &canvas);
    EXPECT_EQ(order[4], &popups);

    popups.node().setActive(false);
    engine.destroy(background.node());
    stepFrames(1);
    EXPECT_EQ(Canvas::canvasesOf(engine).size(), 3u) << "hidden and destroyed canvases drop out";
}

}  // namespace
}  // namespace engine
