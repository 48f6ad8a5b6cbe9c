/*
 * Drives a scroll view with pointer events and frame steps and reads back where its content ends
 * up. A drag moves the content at once, while coasting and the linked scroll bar need frame steps.
 * The content is 3530 - 600 = 2930 wider than the viewport, so x runs from 0 at the start down to
 * -2930 at the end.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using test::expectNear;

// A 600 × 400 viewport at (100, 100) with a 3530-wide slide of content, scrolled sideways.
class ScrollViews : public test::UiFixture {
protected:
    LayoutRect& viewport = box("viewport", {100, 100}, {600, 400});
    ScrollView& scroll = viewport.node().addComponent<ScrollView>();
    // Anchor and pivot are both at the left, so x = 0 lines up the left edges and scrolling on
    // makes x negative. The vertical anchors stretch it, so a height of 0 means the viewport's
    // height. Its initialiser uses viewport, which must therefore be declared first.
    LayoutRect& content =
        createUiNode(viewport.node(), "content", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {3530, 0}});

    ScrollViews() {
        viewport.node().addComponent<UiImage>();
        viewport.node().addComponent<RectMask>();
        scroll.content = &content;
        scroll.vertical = false;
    }
    void pointer(PointerPhase phase, Vec2 at) { ui.input().handle(PointerEvent{phase, at, 0}); }
    // Presses in the middle of the viewport. The move may end far outside, as a drag of -5000 does
    // at x = -4600, and still counts.
    void dragBy(float dx) {
        pointer(PointerPhase::Down, {400, 300});
        pointer(PointerPhase::Move, {400 + dx, 300});
        pointer(PointerPhase::Up, {400 + dx, 300});
    }
    float x() const { return content.anchoredPosition().x; }
};

TEST_F(ScrollViews, DraggingMovesTheContentWithinItsLimits) {
    struct Case {
        const char* name;
        float drag;
        float x;
    };
    const Case cases[] = {
        {"left by 200", -200, -200},
        {"right past the start: stops at the start", 500, 0},
        {"far left: stops at the end", -5000, -2930},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from 0, so the expected x is simply the drag held between -2930
        // and 0.
        content.setAnchoredPosition({0, 0});
        dragBy(c.drag);
        EXPECT_NEAR(x(), c.x, 1e-3);
        EXPECT_EQ(content.anchoredPosition().y, 0.0f) << "the vertical axis is off";
    }
}

TEST_F(ScrollViews, ContentSmallerThanTheViewportSitsAtItsPivot) {
    content.setSizeDelta({300, 0});
    dragBy(-100);
    EXPECT_NEAR(x(), 0, 1e-3) << "pivot at the left: stays at the left";
    content.setPivot({1, 0.5f});
    // With the anchor at the left and the pivot at the right, -20 is out of place. No event
    // follows, so the frame step alone must bring the right edge to 700.
    content.setAnchoredPosition({-20, 0});
    stepFrames(1);
    EXPECT_NEAR(screenMin(content).x + content.width(), screenMin(viewport).x + 600, 1e-3) << "pivot at the right: kept at the right edge";
}

TEST_F(ScrollViews, ReleasedContentCoastsSlowsDownAndStops) {
    pointer(PointerPhase::Down, {600, 300});
    float at = 600;
    for (int frame = 0; frame < 6; ++frame) {
        at -= 20;
        pointer(PointerPhase::Move, {at, 300});
        stepFrames(1);
    }
    pointer(PointerPhase::Up, {at, 300});
    const float released = x();
    // The content moves left, so the sign is turned. At 20 pixels a frame, 500 a second is passed
    // with any step shorter than 1/25 s.
    const float speed = -scroll.velocity().x;
    EXPECT_GT(speed, 500.0f) << "about 20 pixels a frame";
    stepFrames(10);
    EXPECT_LT(x(), released - 50) << "it coasts on";
    EXPECT_LT(-scroll.velocity().x, speed * 0.8f) << "slower";
    stepSeconds(5);
    EXPECT_EQ(scroll.velocity(), Vec2(0.0f)) << "and stops";
    const float rest = x();
    stepFrames(5);
    EXPECT_EQ(x(), rest);
    EXPECT_GE(x(), -2930.0f);
}

TEST_F(ScrollViews, CoastingStopsAtTheEnd) {
    content.setAnchoredPosition({-2800, 0});
    pointer(PointerPhase::Down, {600, 300});
    for (int frame = 0; frame < 4; ++frame) {
        // Four moves of 40 ask for -2960, which is 30 past the end, so the content meets its limit
        // with speed left over and that speed must drop to 0.
        pointer(PointerPhase::Move, {600 - 40.0f * static_cast<float>(frame + 1), 300});
        stepFrames(1);
    }
    pointer(PointerPhase::Up, {440, 300});
    stepFrames(30);
    EXPECT_NEAR(x(), -2930, 1e-3);
    EXPECT_EQ(scroll.velocity().x, 0.0f);
}

TEST_F(ScrollViews, NormalizedPositionAndLinkedScrollBar) {
    scroll.setNormalizedPosition({1, 0});
    EXPECT_NEAR(x(), -2930, 1e-3);
    EXPECT_NEAR(scroll.normalizedPosition().x, 1, 1e-5);
    scroll.setNormalizedPosition({0.5f, 0});
    EXPECT_NEAR(x(), -1465, 1e-3);

    LayoutRect& track = box("track", {100, 60}, {600, 20});
    ScrollBar& bar = track.node().addComponent<ScrollBar>();
    bar.setHandleRect(&createUiNode(track.node(), "handle"));
    scroll.horizontalScrollBar = &bar;
    // This frame carries the view's position to the bar. After setValue has changed the bar, the
    // next frame carries it the other way.
    stepFrames(1);
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5) << "the bar shows the position";
    EXPECT_NEAR(bar.size(), 600.0f / 3530.0f, 1e-5) << "and the visible share";
    bar.setValue(0.0f);
    stepFrames(1);
    EXPECT_NEAR(x(), 0, 1e-3) << "moving the bar moves the content";
}

TEST_F(ScrollViews, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    LayoutRect& item = box(content.node(), "item", {30, 0}, {320, 400});
    item.node().addComponent<UiImage>();
    auto& button = item.node().addComponent<Button>();
    int clicks = 0, downs = 0;
    button.onClick.add([&] { ++clicks; });
    button.onPressDown.add([&] { ++downs; });

    // A move of 5 is too short for a drag and leaves the content alone. A move of 50 is a drag,
    // and the content follows by the full 50 with no threshold taken off.
    pointer(PointerPhase::Down, {200, 300});
    pointer(PointerPhase::Move, {195, 300});
    pointer(PointerPhase::Up, {195, 300});
    EXPECT_EQ(clicks, 1) << "a small wobble is still a click";
    EXPECT_EQ(x(), 0.0f);

    pointer(PointerPhase::Down, {200, 300});
    pointer(PointerPhase::Move, {150, 300});
    EXPECT_NE(button.state(), SelectionState::Pressed) << "the drag took the pointer from the button";
    pointer(PointerPhase::Up, {150, 300});
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks, 1) << "no click after a drag";
    EXPECT_NEAR(x(), -50, 1e-3);
}

}  // namespace
}  // namespace engine
