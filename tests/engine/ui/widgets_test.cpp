/*
 * Drives UI widgets headlessly and checks what they leave in anchors, tints, text metrics and
 * sprite pixels. The fixture tests build a node with box(), add components to it and, where the
 * pointer matters, feed events straight into the UI system's input, then read results back without
 * stepping a frame. Canvas units equal screen pixels, so expected values follow from the box sizes
 * by plain arithmetic. The sprite test needs no engine.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rounded_rect_sprite.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using test::expectNear;

class Widgets : public test::UiFixture {
protected:
    // Delivers a whole gesture synchronously: down at the first point, one move, then up at the
    // second. Releasing every time leaves no press held for the next call; equal points make a
    // plain click.
    void press(Vec2 at, Vec2 dragTo) {
        ui.input().handle(PointerEvent{PointerPhase::Down, at, 0});
        ui.input().handle(PointerEvent{PointerPhase::Move, dragTo, 0});
        ui.input().handle(PointerEvent{PointerPhase::Up, dragTo, 0});
    }
};

TEST_F(Widgets, SliderClampsItsValueAndShowsItAsAFill) {
    LayoutRect& track = box("combo", {100, 100}, {400, 40});
    track.node().addComponent<UiImage>();
    auto& slider = track.node().addComponent<Slider>();
    LayoutRect& fill = createUiNode(track.node(), "fill");
    fill.node().addComponent<UiImage>();
    slider.setFillRect(&fill);
    int changes = 0;
    slider.onValueChanged.add([&](float) { ++changes; });

    struct Case {
        float set;
        float value;
    };
    // Order matters to the change count: 0.25, 1 and 0 each differ from the value before, while
    // NaN becomes 0, which the slider already holds. That gives three notifications for four
    // calls.
    const Case cases[] = {{0.25f, 0.25f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        slider.setValue(c.set);
        EXPECT_EQ(slider.value(), c.value) << "set " << c.set;
        EXPECT_EQ(fill.anchorMax().x, c.value);
        EXPECT_EQ(fill.anchorMin().x, 0.0f);
    }
    EXPECT_EQ(changes, 3) << "setting the value it already has raises nothing";

    // With no size delta the width comes from the anchors alone: 0.5 of the 400-pixel track is
    // 200.
    fill.setSizeDelta({0, 0});
    slider.setValue(0.5f);
    EXPECT_NEAR(fill.width(), 200, 1e-3) << "half the track";

    // The track spans x 100 to 500, so the drag ends at (400 - 100) / 400 = 0.75.
    press({200, 120}, {400, 120});
    EXPECT_NEAR(slider.value(), 0.75f, 1e-5) << "pressed and dragged along the track";
    slider.setInteractable(false);
    press({150, 120}, {150, 120});
    EXPECT_NEAR(slider.value(), 0.75f, 1e-5) << "a non-interactable slider ignores the pointer";
}

TEST_F(Widgets, ScrollBarPlacesItsHandleAndFollowsTheDrag) {
    LayoutRect& track = box("bar", {100, 100}, {40, 500});
    track.node().addComponent<UiImage>();
    auto& bar = track.node().addComponent<ScrollBar>();
    LayoutRect& handle = createUiNode(track.node(), "handle", {.size = {0, 0}});
    handle.node().addComponent<UiImage>();
    bar.setHandleRect(&handle);
    bar.setDirection(ScrollBarDirection::BottomToTop);
    bar.setSize(0.2f);
    // A handle of size 0.2 leaves 0.8 of the track to travel, so value 0.5 starts it at 0.5 * 0.8
    // = 0.4 and ends it at 0.6.
    bar.setValue(0.5f);
    expectNear(handle.anchorMin(), {0, 0.4f}, "handle from 40%");
    expectNear(handle.anchorMax(), {1, 0.6f}, "to 60%");
    bar.setValue(3.0f);
    EXPECT_EQ(bar.value(), 1.0f);

    bar.setValue(0.0f);
    // The handle covers 100..200 on screen; grabbed at its middle and dragged up by 200 px.
    press({120, 150}, {120, 350});
    // Travel is 500 - 100 = 400 pixels, so a drag of 200 moves the value by 0.5; the handle keeps
    // its offset to the pointer.
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5);
    // Pressed on the track above the handle: the handle jumps there, centred on the pointer.
    press({120, 550}, {120, 550});
    EXPECT_NEAR(bar.value(), 1.0f, 1e-5);
}

TEST_F(Widgets, ButtonsTintTheirGraphicByState) {
    LayoutRect& rect = box("button", {100, 100}, {200, 100});
    auto& image = rect.node().addComponent<UiImage>();
    image.setColour({0.2f, 0.6f, 1.0f, 1.0f});
    auto& button = rect.node().addComponent<Button>();
    EXPECT_EQ(button.targetGraphic(), &image) << "the graphic on the same node by default";
    EXPECT_EQ(image.tintedColour(), image.colour());

    ui.input().handle(PointerEvent{PointerPhase::Move, {150, 150}, 0});
    EXPECT_EQ(image.tintedColour(), image.colour() * button.tints.highlighted);
    ui.input().handle(PointerEvent{PointerPhase::Down, {150, 150}, 0});
    EXPECT_EQ(image.tint(), button.tints.pressed);
    ui.input().handle(PointerEvent{PointerPhase::Up, {150, 150}, 0});
    // The group sits on the button's own node and takes effect at once, even with the pointer
    // still over the button.
    rect.node().addComponent<UiGroup>().setInteractable(false);
    EXPECT_EQ(image.tint(), button.tints.disabled);

    auto& other = box("other", {500, 500}, {10, 10}).node().addComponent<UiImage>();
    // Handing over resets the old graphic to white and gives the new one the current disabled tint
    // without waiting for a state change.
    button.setTargetGraphic(&other);
    EXPECT_EQ(image.tint(), glm::vec4(1.0f)) << "the old graphic is no longer tinted";
    EXPECT_EQ(other.tint(), button.tints.disabled);
}

TEST_F(Widgets, TextLabelsMeasureRichAndPlainText) {
    LayoutRect& rect = box("label", {0, 0}, {1000, 100});
    auto& label = rect.node().addComponent<RichTextLabel>();
    label.fontSize = 40;
    label.setText("7");
    const TextMetrics plain = label.measure();
    label.setText("7<size=50>pts</size>");
    const TextMetrics tagged = label.measure();
    // Read as markup, the text is one character at size 40 and three at 50; shown literally it is
    // 20 characters at 40, hence the second comparison.
    EXPECT_GT(tagged.preferredWidth, plain.preferredWidth * 2.5f) << "the tags are read, not shown as text";
    label.richText = false;
    EXPECT_GT(label.measure().preferredWidth, tagged.preferredWidth * 2.0f) << "without rich text the tags are text";
    EXPECT_EQ(plain.lineCount, 1);

    const FontSet noFaces;
    label.fonts = &noFaces;
    EXPECT_EQ(label.measure().preferredWidth, 0.0f) << "a label shapes with the faces it is given";
}

TEST(RoundedRectSprites, HaveTransparentCornersAndSolidMiddles) {
    struct Case {
        const char* name;
        RoundedRectShape shape;
        int middleAlpha;
    };
    const Case cases[] = {
        {"filled", {.radius = 16}, 255},
        {"outline", {.radius = 16, .outlineWidth = 3}, 0},
        {"soft", {.radius = 16, .softness = 8}, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sprite = makeRoundedRectSprite(c.shape);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->needsUpload()) << "made headless, uploaded when first drawn";
        const int side = sprite->width();
        EXPECT_EQ(sprite->height(), side);
        auto alpha = [&](int x, int y) { return static_cast<int>(sprite->pixels()[(static_cast<std::size_t>(y) * side + x) * 4 + 3]); };
        EXPECT_EQ(alpha(0, 0), 0) << "corner";
        EXPECT_EQ(alpha(side - 1, side - 1), 0) << "opposite corner";
        EXPECT_EQ(alpha(side / 2, side / 2), c.middleAlpha) << "middle";
        // A soft shape fades in over its outer rows, so the sample moves inwards with the
        // softness: 8 reads row 8.
        EXPECT_GT(alpha(side / 2, static_cast<int>(std::ceil(c.shape.softness))), 200) << "along an edge";
        // The borders hold the whole corner; the stretched middle is a single kind of pixel.
        const int border = static_cast<int>(sprite->border().left);
        EXPECT_GT(border, c.shape.radius);
        EXPECT_LT(2 * border, side);
        EXPECT_EQ(alpha(border, side / 2), alpha(side - 1 - border, side / 2));
    }
}

}  // namespace
}  // namespace engine
