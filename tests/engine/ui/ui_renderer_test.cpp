/*
 * Draws UI scenes into a sprite batch that needs no GL context and checks the quads, runs and
 * layers that come out. Each test builds widgets on the fixture's canvas, calls its draw step,
 * which clears the batch, updates the layout and draws, and then reads vertices back by quad
 * number. Since quads are numbered in drawing order, the checks on colours and positions also fix
 * the order in which widgets are drawn.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rounded_rect_sprite.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using test::expectNear;

// Draws into a sprite batch without GL and reads the quads back.
class UiDrawing : public test::UiFixture {
protected:
    UiRenderer renderer;
    SpriteBatch batch;
    Camera camera;

    UiDrawing() { camera.viewport = {0, 0, 1080, 1920}; }

    UiImage& image(SceneNode& parent, const std::string& name, Vec2 at, Vec2 size, glm::vec4 colour = glm::vec4(1.0f)) {
        auto& img = box(parent, name, at, size).node().addComponent<UiImage>();
        img.setColour(colour);
        return img;
    }
    // Clearing first lets a test change something and draw again with quad numbers starting at 0.
    // The layout has to be up to date before drawing, since the quads are placed from the
    // rectangles.
    void draw() {
        batch.clear();
        ui.updateLayout();
        renderer.draw(engine, batch, camera);
    }
    std::size_t quadCount() const { return batch.vertices().size() / 4; }
    // Four vertices make a quad: index 0 is its lower-left corner and index 2 its upper-right. The
    // reference points into the batch, so it should not be kept across a draw.
    const SpriteVertex& corner(std::size_t quad, int index) const { return batch.vertices()[quad * 4 + index]; }
};

TEST_F(UiDrawing, QuadsFollowTheHierarchyInScreenPixels) {
    auto& scaler = canvas.node().addComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    // Half the reference resolution, so one unit is half a pixel: the panel from 100 to 500 lands
    // on 50 to 250, and its child at 100 + 10 lands on 55.
    screen.setSize({540, 960});
    image(canvas.node(), "panel", {100, 100}, {400, 400}, {1, 0, 0, 1});
    auto& first = image(canvas.node().child(0), "first", {10, 10}, {100, 100}, {0, 1, 0, 1});
    image(canvas.node(), "last", {0, 0}, {50, 50}, {0, 0, 1, 1});
    // Made after "last" but expected before it, which shows that the place in the tree decides the
    // order and not the time of creation.
    image(first.node(), "grandchild", {0, 0}, {20, 20}, {1, 1, 0, 1});
    draw();
    ASSERT_EQ(quadCount(), 4u);
    EXPECT_EQ(corner(0, 0).colour, glm::vec4(1, 0, 0, 1)) << "the panel first";
    EXPECT_EQ(corner(1, 0).colour, glm::vec4(0, 1, 0, 1)) << "then its child";
    EXPECT_EQ(corner(2, 0).colour, glm::vec4(1, 1, 0, 1)) << "then the child's child";
    EXPECT_EQ(corner(3, 0).colour, glm::vec4(0, 0, 1, 1)) << "then the panel's later sibling";
    expectNear(corner(0, 0).position, {50, 50}, "panel lower-left in pixels at half scale");
    expectNear(corner(0, 2).position, {250, 250}, "panel upper-right");
    expectNear(corner(1, 0).position, {55, 55}, "child lower-left");
    ASSERT_EQ(batch.layers().size(), 1u);
    EXPECT_EQ(batch.layers()[0].space, SpriteSpace::Screen);
}

TEST_F(UiDrawing, GroupAlphaMultipliesDownTheTree) {
    auto& panel = image(canvas.node(), "panel", {0, 0}, {400, 400}, {1, 1, 1, 0.8f});
    image(panel.node(), "child", {0, 0}, {100, 100});
    panel.node().addComponent<UiGroup>().setAlpha(0.5f);
    panel.node().child(0).addComponent<UiGroup>().setAlpha(0.5f);
    draw();
    ASSERT_EQ(quadCount(), 2u);
    // The panel's own 0.8 times its group's 0.5. The child below gets 0.5 * 0.5 = 0.25: group
    // alphas multiply down the tree, but the panel's image alpha is not passed on.
    EXPECT_FLOAT_EQ(corner(0, 0).colour.a, 0.4f);
    EXPECT_FLOAT_EQ(corner(1, 0).colour.a, 0.25f);
    panel.node().getComponent<UiGroup>()->setAlpha(0.0f);
    draw();
    EXPECT_EQ(quadCount(), 0u) << "a group faded out entirely draws nothing";
}

TEST_F(UiDrawing, ButtonStatesTintTheirImage) {
    auto& img = image(canvas.node(), "button", {100, 100}, {200, 100}, {0.5f, 0.5f, 1.0f, 1.0f});
    auto& button = img.node().addComponent<Button>();
    // There is no release, so the button is still pressed when it is drawn.
    ui.input().handle(PointerEvent{PointerPhase::Down, {150, 150}, 0});
    draw();
    EXPECT_EQ(corner(0, 0).colour, img.colour() * button.tints.pressed);
}

TEST_F(UiDrawing, SlicedImagesKeepTheirCornersAndShrinkThemToFit) {
    auto& img = image(canvas.node(), "panel", {0, 0}, {300, 200});
    img.sprite = makeRoundedRectSprite({.radius = 20});
    img.type = ImageType::Sliced;
    const float border = img.sprite->border().left;
    draw();
    // A sliced image is a grid of three by three pieces, from quad 0 at the lower left to quad 8
    // at the upper right.
    ASSERT_EQ(quadCount(), 9u);
    expectNear(corner(0, 2).position, {border, border}, "lower-left corner piece keeps its size");
    expectNear(corner(8, 0).position, {300 - border, 200 - border}, "upper-right piece");
    EXPECT_EQ(batch.runs().size(), 1u) << "one draw call";
    EXPECT_EQ(batch.runs()[0].texture, &img.sprite->texture());

    // The width is now one border while the two sides want two, so each gets half. The height of
    // 100 still has room, so the corners keep their full height.
    img.getComponent<LayoutRect>()->setSizeDelta({border, 100});
    draw();
    expectNear(corner(0, 2).position, {border / 2, border}, "too narrow: both sides shrink alike");
}

TEST_F(UiDrawing, MasksClipTheirDescendants) {
    auto& viewport = image(canvas.node(), "viewport", {100, 200}, {300, 150});
    viewport.node().addComponent<RectMask>();
    // Reaches past the viewport on all four sides, so the clip rectangle has to come from the mask
    // and not from the content.
    image(viewport.node(), "content", {-50, -50}, {1000, 1000});
    image(canvas.node(), "after", {0, 0}, {10, 10});
    draw();
    // A change of clip starts a new run, which gives one each for the viewport, its content and
    // the image after it.
    ASSERT_EQ(batch.runs().size(), 3u);
    EXPECT_FALSE(batch.runs()[0].clip.has_value()) << "the viewport itself is not clipped";
    ASSERT_TRUE(batch.runs()[1].clip.has_value());
    EXPECT_EQ(*batch.runs()[1].clip, (PixelRect{100, 200, 300, 150}));
    EXPECT_FALSE(batch.runs()[2].clip.has_value()) << "nor is what follows the masked part";
}

TEST_F(UiDrawing, CameraSpaceCanvasesAreWorldLayersOnTheirPlane) {
    // Created after the fixture's overlay canvas, yet its layer has to come first, so that
    // overlays are drawn on top.
    Canvas& world = createCanvas(*engine.activeScene(), "World", CanvasMode::CameraSpace);
    world.planeDistance = 12;
    image(world.node(), "combo", {0, 0}, {100, 100});
    image(canvas.node(), "overlay", {0, 0}, {100, 100});
    draw();
    ASSERT_EQ(batch.layers().size(), 2u);
    EXPECT_EQ(batch.layers()[0].space, SpriteSpace::World);
    EXPECT_EQ(batch.layers()[0].layerToWorld, camera.canvasToWorld(12));
    EXPECT_EQ(batch.layers()[1].space, SpriteSpace::Screen) << "overlays after";
    // Changed between two draws with nothing else told about it, so the distance has to be read
    // afresh at each draw.
    world.planeDistance = 17;
    draw();
    EXPECT_EQ(batch.layers()[0].layerToWorld, camera.canvasToWorld(17)) << "the plane follows its distance";
}

TEST_F(UiDrawing, TextIsDrawnFromTheGlyphAtlasInTheLabelsColour) {
    LayoutRect& rect = box("label", {100, 100}, {600, 100});
    auto& label = rect.node().addComponent<TextLabel>();
    label.fontSize = 40;
    label.setColour({1, 1, 1, 0.5f});
    label.setText("Hi <color=red>red</color>");
    draw();
    // H, i, r, e and d; the space has no quad. That makes quad 2 the first letter inside the
    // colour tag.
    ASSERT_EQ(quadCount(), 5u) << "one quad per visible glyph";
    EXPECT_EQ(corner(0, 0).colour, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(corner(2, 0).colour, glm::vec4(1, 0, 0, 0.5f)) << "the tag's colour, the label's alpha";
    EXPECT_GE(corner(0, 0).position.x, 100.0f);
    // The label's rectangle runs from y = 100 to 200, so the last glyph's upper corner must not
    // rise above 200.
    EXPECT_LE(corner(4, 2).position.y, 200.0f);
    EXPECT_GT(renderer.atlas().version(), 1u) << "glyphs were rasterised";
}

}  // namespace
}  // namespace engine
