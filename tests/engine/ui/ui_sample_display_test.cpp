// Draws a sample screen of the UI toolkit on a real GL ES context: a rounded panel with a
// shadow, buttons in their states, a slider, rich text in colours and sizes, a grid and a
// coin counter fitted to its text. Checks a few pixels and leaves ui_sample.png for a human
// to look at. Needs a display; CTest runs it under its own Xvfb.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rounded_rect_sprite.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

// Splits a 0xRRGGBB value into channels from 0 to 1 with no gamma conversion. For 0xff7043 the
// bytes are 255, 112 and 67, giving about 1.0, 0.44 and 0.26.
glm::vec4 hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

const glm::vec4 kInk = hex(0x3d2c2e);
const glm::vec4 kCoral = hex(0xff7043);
const glm::vec4 kPanel = hex(0xfffaf4);

// A vertical gradient, top colour first.
std::shared_ptr<Sprite> gradientSprite(glm::vec4 top, glm::vec4 bottom) {
    // Two columns are enough because the colour changes only from row to row. Dividing by kRows -
    // 1 makes row 0 exactly the top colour and row 255 exactly the bottom one.
    constexpr int kRows = 256;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kRows; ++y) {
        const glm::vec4 c = glm::mix(top, bottom, static_cast<float>(y) / (kRows - 1));
        for (int x = 0; x < 2; ++x)
            for (int i = 0; i < 4; ++i) rgba.push_back(static_cast<std::uint8_t>(c[i] * 255.0f + 0.5f));
    }
    return Sprite::fromPixels(2, kRows, std::move(rgba));
}

// Opens a window and renderer for each test and offers helpers that build widgets and read back
// the drawn pixels. Window, viewport, camera and screen share one size, so a UI position can be
// looked up directly in the captured image.
class UiSampleScreen : public test::UiFixture {
protected:
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Viewport viewport;
    Camera camera;
    // Empty until a test stores a captured frame in it; pixel() reads from here.
    FramePixels image;

    // These sprites are made in member initialisers, before SetUp opens the window, so building
    // them must not need a GL context. One sprite is shared by many widgets, each giving it its
    // own colour.
    std::shared_ptr<Sprite> rounded = makeRoundedRectSprite({.radius = 40});
    std::shared_ptr<Sprite> pill = makeRoundedRectSprite({.radius = 26});
    std::shared_ptr<Sprite> shadow = makeRoundedRectSprite({.radius = 48, .softness = 36});
    std::shared_ptr<Sprite> frame = makeRoundedRectSprite({.radius = 48, .outlineWidth = 7});

    void SetUp() override {
        WindowOpenResult opened = Window::open({.size = {540, 960}, .vsync = false});
        // Skipping leaves SetUp at once and the test body does not run, but GoogleTest still calls
        // TearDown, which then resets pointers that are still empty.
        if (!opened.window) GTEST_SKIP() << "no display to draw on: " << opened.error;
        window = std::move(opened.window);
        renderer = Renderer::create();
        ASSERT_NE(renderer, nullptr);
        // The size is read back from the window instead of reusing the requested 540 by 960, as a
        // framebuffer can differ from the size asked for.
        viewport = {0, 0, window->framebufferSize().x, window->framebufferSize().y};
        camera.viewport = viewport;
        screen.setSize(window->framebufferSize());
    }
    void TearDown() override {
        engine.shutdown();  // sprites and textures go before their context
        renderer.reset();
        window.reset();
    }

    // Sliced drawing keeps the sprite's corners at their own size and stretches the parts between
    // them, so one rounded sprite fits a wide button as well as the tall panel.
    UiImage& imageOn(LayoutRect& rect, const std::shared_ptr<Sprite>& sprite, glm::vec4 colour) {
        auto& img = rect.node().addComponent<UiImage>();
        img.sprite = sprite;
        img.type = ImageType::Sliced;
        img.setColour(colour);
        return img;
    }
    TextLabel& labelOn(LayoutRect& rect, const std::string& text, float size, glm::vec4 colour,
                       HorizontalAlignment align = HorizontalAlignment::Center) {
        auto& label = rect.node().addComponent<TextLabel>();
        label.setText(text);
        label.fontSize = size;
        label.setColour(colour);
        label.horizontalAlignment = align;
        label.verticalAlignment = VerticalAlignment::Middle;
        // Captions do not catch the pointer, so an event over a button's text meets the button's
        // image behind it.
        label.raycastTarget = false;
        return label;
    }
    // The anchors span the whole parent and the size adds nothing to that span, so the node
    // follows the parent's size.
    LayoutRect& filling(SceneNode& parent, const std::string& name) {
        return createUiNode(parent, name, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    }
    // Only a height is requested; the width is left to the layout group on the parent.
    LayoutRect& row(SceneNode& parent, const std::string& name, float height) {
        LayoutRect& rect = createUiNode(parent, name);
        rect.node().addComponent<LayoutElement>().preferredHeight = height;
        return rect;
    }
    // The image goes on the button's own node and the caption on a child that fills it, so the two
    // graphics can be tinted apart.
    Button& button(SceneNode& parent, const std::string& name, const std::string& text) {
        LayoutRect& rect = row(parent, name, 120);
        imageOn(rect, rounded, kCoral);
        labelOn(filling(rect.node(), "label"), "<b>" + text + "</b>", 54, hex(0xffffff));
        return rect.node().addComponent<Button>();
    }
    // Corners 0 and 2 are opposite each other, so their average is the centre. The layout has to
    // be up to date before this is called.
    static Vec2 centreOf(const SceneNode& node) {
        const auto corners = node.getComponent<LayoutRect>()->worldCorners();
        return (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
    }

    // UI positions count up from the bottom and image rows count down from the top, hence the
    // flip: in an image 960 high, y = 0.5 reads row 959 and y = 959.5 reads row 0. The position
    // must lie inside the image, since no bounds are checked.
    glm::ivec4 pixel(Vec2 at) const {
        const int x = static_cast<int>(at.x);
        const int row = image.height - 1 - static_cast<int>(at.y);
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(row) * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // A plain sum of the colour bytes, from 0 for black to 765 for white; alpha is left out.
    static int brightness(glm::ivec4 c) { return c.r + c.g + c.b; }
};

TEST_F(UiSampleScreen, DrawsPanelButtonsSliderRichTextAndGrid) {
    // Sizes in this test are in units of a 1080 by 1920 reference. On a 540 by 960 framebuffer
    // both axes give a ratio of one half, so a 120-unit button comes out 60 pixels high.
    canvas.node().addComponent<CanvasScaler>().referenceResolution = {1080, 1920};
    canvas.node().getComponent<CanvasScaler>()->match = 0.5f;
    SceneNode& root = canvas.node();

    auto& background = filling(root, "background").node().addComponent<RawImage>();
    background.picture = gradientSprite(hex(0xffe6b8), hex(0xff9f80));

    labelOn(createUiNode(root, "title",
                         {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -170}, .size = {0, 160}}),
            "<b>Stack<color=#e4572e>orama</color></b>", 120, kInk);

    // A coin counter whose pill follows the width of its text.
    LayoutRect& coins =
        createUiNode(root, "coins", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-50, -50}, .size = {100, 90}});
    imageOn(coins, pill, hex(0x3d2c2e, 0.85f));
    auto& coinLayout = coins.node().addComponent<VerticalLayoutGroup>();
    coinLayout.padding = {34, 34, 0, 0};
    auto& coinFitter = coins.node().addComponent<SizeFitter>();
    labelOn(row(coins.node(), "count", 90), "<color=#ffc233>●</color> 12 500", 46, hex(0xffffff));

    // The panel and its soft shadow.
    LayoutRect& shadowRect = createUiNode(root, "shadow", {.position = {0, -90}, .size = {980, 1290}});
    // Created before the panel so that it lies beneath it. It is 60 units wider and 50 taller and
    // sits 30 lower, so the shadow shows mostly at the sides and below.
    imageOn(shadowRect, shadow, hex(0x5a2a10, 0.35f));
    LayoutRect& panel = createUiNode(root, "panel", {.position = {0, -60}, .size = {920, 1240}});
    imageOn(panel, rounded, kPanel);
    auto& stack = panel.node().addComponent<VerticalLayoutGroup>();
    stack.padding = {60, 60, 56, 56};
    stack.spacing = 34;

    labelOn(row(panel.node(), "best", 96),
            "Best <size=76><color=#e4572e><b>128</b></color></size> pts   <color=#3a86ff><b>x5</b></color> combo", 46, kInk);

    LayoutRect& bar = row(panel.node(), "combo", 44);
    imageOn(bar, pill, hex(0xefdfd2));
    LayoutRect& fill = filling(bar.node(), "fill");
    imageOn(fill, pill, kCoral);
    auto& slider = bar.node().addComponent<Slider>();
    slider.setFillRect(&fill);
    slider.setValue(0.65f);

    Button& play = button(panel.node(), "play", "Play");
    Button& store = button(panel.node(), "store", "Store");
    Button& daily = button(panel.node(), "daily", "Daily reward");
    Button& locked = button(panel.node(), "locked", "Locked");
    locked.setInteractable(false);

    LayoutRect& gridRect = createUiNode(panel.node(), "grid");
    auto& grid = gridRect.node().addComponent<GridLayoutGroup>();
    // Three 240-unit cells and two 30-unit gaps take 780 units, which fits the 800 left of the
    // 920-unit panel after 60 of padding on each side.
    grid.cellSize = {240, 170};
    grid.spacing = {30, 30};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = ChildAlignment::UpperCenter;
    const std::pair<const char*, std::uint32_t> foods[] = {{"Pancake", 0xf4b942}, {"Pie", 0xe07a5f},    {"Waffle", 0xd9a05b},
                                                           {"Pizza", 0xe63946},   {"Cookie", 0x9c6644}, {"Soon", 0xb8b0a8}};
    // The name is used both as the caption and as the node name, and the highlight frame below
    // finds its cell by the latter.
    for (const auto& [name, colour] : foods) {
        LayoutRect& cell = createUiNode(gridRect.node(), name);
        imageOn(cell, rounded, hex(colour));
        labelOn(createUiNode(cell.node(), "name",
                             {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 14}, .size = {0, 60}}),
                std::string("<b>") + name + "</b>", 40, hex(0xffffff));
    }
    // The highlight frame of the item being looked at, just outside its cell.
    LayoutRect& highlight =
        createUiNode(*gridRect.node().find("Pancake"), "highlight", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {26, 26}});
    // The anchors span the cell and the size is added to that, so a 240 by 170 cell gets a frame
    // of 266 by 196 units.
    imageOn(highlight, frame, kInk);

    labelOn(
        createUiNode(root, "hint", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 40}, .size = {-120, 90}}),
        "Tap anywhere to drop the next pancake onto the stack, and keep the combo going!", 34, hex(0x5b4446));
    // labelOn does not turn wrapping on, so this sentence, too long for one line of its box, needs
    // it set before the layout pass.
    root.find("hint")->getComponent<TextLabel>()->wrap = true;

    ui.updateLayout();
    // The pill was created 100 units wide; fitting it to its text is what the width check at the
    // end of the test relies on.
    coinFitter.fit();
    // Hover the store button with the mouse, hold the daily reward button down with a finger.
    ui.input().handle(PointerEvent{PointerPhase::Move, centreOf(store.node()), 0});
    // A second pointer is used so that one button can be hovered while another is held. No release
    // is sent, so the pressed look lasts into the drawn frame.
    ui.input().handle(PointerEvent{PointerPhase::Down, centreOf(daily.node()), 1});
    // These are ASSERTs because the brightness comparisons further down mean nothing unless each
    // button is in its expected state.
    ASSERT_EQ(play.state(), SelectionState::Normal);
    ASSERT_EQ(store.state(), SelectionState::Highlighted);
    ASSERT_EQ(daily.state(), SelectionState::Pressed);
    ASSERT_EQ(locked.state(), SelectionState::Disabled);

    UiRenderer uiRenderer;
    renderer->beginFrame(hex(0x202020), viewport);
    renderer->setCamera(camera);
    uiRenderer.draw(engine, renderer->sprites(), camera);
    uiRenderer.uploadTextures();
    renderer->endFrame();
    // The pixels are read before the buffers are swapped, because the back buffer's contents are
    // not guaranteed afterwards.
    image = readPixels(viewport);
    ASSERT_TRUE(writePng("ui_sample.png", image));
    window->swapBuffers();

    // The panel between its edge and the first row is the panel's colour.
    const auto panelCorners = panel.worldCorners();
    // Corner 2 is an upper corner, so this point is 12 pixels below the top edge. The panel's 56
    // units of padding are 28 pixels at half scale, so the point is still above the first row, and
    // the centre column avoids the rounded corners.
    const glm::ivec4 inPanel = pixel({centreOf(panel.node()).x, panelCorners[2].y - 12});
    // The panel colour 0xfffaf4 has 255 in red and 244 in blue; the margin of 3 leaves room for
    // rounding.
    EXPECT_NEAR(inPanel.r, 255, 3);
    EXPECT_NEAR(inPanel.b, 244, 3);
    // Button states: hover and press darken, the disabled button fades towards the panel.
    const Vec2 beside(-150, 0);  // off the label
    // All four buttons share the same coral, so any difference in brightness comes from their
    // state. Coral sums to 434 and the panel to 749, so a button that fades towards the panel ends
    // up brighter than the normal one.
    const int normal = brightness(pixel(centreOf(play.node()) + beside));
    const int hovered = brightness(pixel(centreOf(store.node()) + beside));
    const int pressed = brightness(pixel(centreOf(daily.node()) + beside));
    const int disabled = brightness(pixel(centreOf(locked.node()) + beside));
    EXPECT_GT(normal, hovered);
    EXPECT_GT(hovered, pressed);
    EXPECT_GT(disabled, normal);
    // The slider's fill covers 65% of the track.
    const auto barCorners = bar.worldCorners();
    const float barY = (barCorners[0].y + barCorners[2].y) * 0.5f;
    const float barLeft = barCorners[0].x, barWidth = barCorners[2].x - barCorners[0].x;
    // The samples fall on either side of the 65% mark. Red minus blue is 255 - 67 = 188 for the
    // coral fill and 239 - 210 = 29 for the bare track, so the limits of 120 and 60 tell them
    // apart.
    EXPECT_GT(pixel({barLeft + barWidth * 0.5f, barY}).r - pixel({barLeft + barWidth * 0.5f, barY}).b, 120) << "coral fill";
    EXPECT_LT(pixel({barLeft + barWidth * 0.8f, barY}).r - pixel({barLeft + barWidth * 0.8f, barY}).b, 60) << "bare track";
    // The title's letters are dark ink on the light background.
    const auto titleCorners = root.find("title")->getComponent<LayoutRect>()->worldCorners();
    int darkPixels = 0;
    // Walks one pixel row through the middle of the title. Ink sums to 151, while the orange half
    // of the word sums to 361 and the darkest background to 542, so only strokes in ink fall below
    // 300.
    for (float x = titleCorners[0].x; x < titleCorners[2].x; x += 1.0f)
        if (brightness(pixel({x, (titleCorners[0].y + titleCorners[2].y) * 0.5f})) < 300) ++darkPixels;
    EXPECT_GT(darkPixels, 10) << "title text is drawn";
    EXPECT_GT(coins.width(), 200.0f) << "the coin pill fits its text";
}

// A faded-out screen's pictures go up one a frame while it is hidden, so the frame it fades in
// has none left to upload; a picture on show goes up in the frame that draws it.
TEST_F(UiSampleScreen, PicturesOfAFadedOutPartGoUpOneAFrame) {
    LayoutRect& hidden = filling(canvas.node(), "hidden");
    auto& fade = hidden.node().addComponent<UiGroup>();
    fade.setAlpha(0.0f);
    std::vector<RawImage*> cards;
    for (const char* name : {"a", "b", "c"}) {
        cards.push_back(&filling(hidden.node(), name).node().addComponent<RawImage>());
        // Each card gets a sprite of its own. With a shared one, a single upload would serve all
        // three and the count could not go down step by step.
        cards.back()->picture = gradientSprite(kInk, kCoral);
    }
    auto& shown = filling(canvas.node(), "shown").node().addComponent<RawImage>();
    shown.picture = gradientSprite(kCoral, kInk);
    ui.updateLayout();

    UiRenderer uiRenderer;
    // One whole frame in the order the renderer needs: camera set after the frame begins, then the
    // draw, then the texture uploads, and only then the end of the frame.
    const auto drawFrame = [&] {
        renderer->beginFrame(hex(0x202020), viewport);
        renderer->setCamera(camera);
        uiRenderer.draw(engine, renderer->sprites(), camera);
        uiRenderer.uploadTextures();
        renderer->endFrame();
    };
    // Counts the hidden cards whose pixels have not yet gone up; it is 3 before the first frame.
    const auto waiting = [&] {
        return std::count_if(cards.begin(), cards.end(), [](const RawImage* card) { return card->picture->needsUpload(); });
    };
    drawFrame();
    EXPECT_FALSE(shown.picture->needsUpload());
    // The visible picture and one hidden card both went up in this frame, so a picture on show
    // does not use up the hidden ones' turn.
    EXPECT_EQ(waiting(), 2);
    drawFrame();
    EXPECT_EQ(waiting(), 1);
    drawFrame();
    EXPECT_EQ(waiting(), 0);
    // The count is already 0 here, so this last frame checks that showing the cards does not mark
    // them for upload again.
    fade.setAlpha(1.0f);
    drawFrame();
    EXPECT_EQ(waiting(), 0);
}

}  // namespace
}  // namespace engine
