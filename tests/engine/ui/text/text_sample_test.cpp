// Draws a sample of every text feature into a PNG (path in UITEXT_SAMPLE_PNG) for a look by
// eye, and checks the colours it should contain.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/ui/text/text_layout.h"
#include "text_png.h"
#include "text_test_support.h"

namespace engine {
namespace {

// One text to lay out and draw. The box size in settings is in layout units, and the test
// multiplies it by pixelsPerUnit to get canvas pixels; origin is already in pixels and is not
// scaled.
struct SampleBlock {
    std::string markup;
    TextLayoutSettings settings;
    glm::vec2 origin;  // canvas pixels, bottom-left, +Y up
};

TextLayoutSettings settingsOf(float fontSize, glm::vec2 box, float pixelsPerUnit = 1.0f,
                              HorizontalAlignment horizontal = HorizontalAlignment::Left,
                              VerticalAlignment vertical = VerticalAlignment::Top) {
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.boxSize = box;
    settings.pixelsPerUnit = pixelsPerUnit;
    settings.horizontalAlignment = horizontal;
    settings.verticalAlignment = vertical;
    settings.colour = {0.15f, 0.12f, 0.1f, 1.0f};
    return settings;
}

bool hasPixelNear(const test::Canvas& canvas, glm::vec3 colour) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Each channel is compared on its own and alpha is dropped. One match is enough, so
            // blended glyph edges may miss the colour as long as one pixel inside a stroke comes
            // within 0.08 of it.
            if (glm::all(glm::lessThan(glm::abs(glm::vec3(canvas.at(x, y)) - colour), glm::vec3(0.08f)))) return true;
        }
    }
    return false;
}

TEST(TextSample, DrawsAParagraphWithEveryFeature) {
    const std::vector<SampleBlock> blocks = {
        {"<b>Stackorama</b> - <color=orange>stack</color> the <color=#3399ff>pancakes</color>!\n"
         "\u2611 Daily reward: <size=40>+50</size> Coins\n"
         "<b><color=red>Failed to report score</color></b>\n"
         "AVATAR WAVE Tower Type, 7<size=14>pts</size> x3 <bogus> tag",
         settingsOf(26.0f, {600.0f, 170.0f}),
         {20.0f, 450.0f}},
        {"10px The quick brown fox jumps over the lazy dog 0123456789", settingsOf(10.0f, {600.0f, 14.0f}), {20.0f, 420.0f}},
        {"13px The quick brown fox jumps over the lazy dog 0123456789", settingsOf(13.0f, {600.0f, 18.0f}), {20.0f, 400.0f}},
        {"18px The quick brown fox jumps over the lazy dog", settingsOf(18.0f, {600.0f, 24.0f}), {20.0f, 375.0f}},
        {"Wrapped and centred in its box, with a verylongwordthatmustbreak",
         settingsOf(20.0f, {260.0f, 110.0f}, 1.0f, HorizontalAlignment::Center, VerticalAlignment::Middle),
         {20.0f, 240.0f}},
        {"Right, bottom",
         settingsOf(20.0f, {200.0f, 110.0f}, 1.0f, HorizontalAlignment::Right, VerticalAlignment::Bottom),
         {300.0f, 240.0f}},
        {"2x density: <b>Crisp</b> 12<size=8>pts</size>", settingsOf(12.0f, {290.0f, 30.0f}, 2.0f), {20.0f, 160.0f}},
        {"1.5x: Combo x5 \u2611", settingsOf(16.0f, {290.0f, 30.0f}, 1.5f), {20.0f, 100.0f}},
    };

    const FontSet& fonts = test::gameFonts();
    // One atlas serves the whole canvas: layoutText takes it for each block and draw reads the
    // same one, so it has to outlive the loop.
    GlyphAtlas atlas;
    test::Canvas canvas(640, 640, glm::vec4(0.98f, 0.95f, 0.88f, 1.0f));
    for (const SampleBlock& block : blocks) {
        const float scale = block.settings.pixelsPerUnit;
        // The tint goes down before the glyphs so that text blends over it. The scale matters
        // here: the 2x block has a box of 290 by 30 units, so it covers 580 by 60 pixels, from
        // (20, 160) to (600, 220).
        canvas.fillRect(block.origin, block.origin + block.settings.boxSize * scale, glm::vec4(0.2f, 0.5f, 0.9f, 0.08f));
        const TextLayout layout = layoutText(shapeText(parseRichText(block.markup), fonts), block.settings, atlas);
        EXPECT_FALSE(layout.quads.empty()) << block.markup;
        canvas.draw(layout, atlas, block.origin, scale);
    }
    // The picture is written before the colour checks, so a failed check still leaves a PNG to
    // look at.
    ASSERT_TRUE(canvas.writePng(UITEXT_SAMPLE_PNG));

    // Untagged text cannot satisfy these checks. Red needs a red channel above 0.92, and the
    // default ink has 0.15; the background has enough red, but its green of 0.95 is far over the
    // 0.08 allowed.
    EXPECT_TRUE(hasPixelNear(canvas, {1.0f, 0.0f, 0.0f}));             // red
    EXPECT_TRUE(hasPixelNear(canvas, {1.0f, 165.0f / 255.0f, 0.0f}));  // orange
    EXPECT_TRUE(hasPixelNear(canvas, {0.2f, 0.6f, 1.0f}));             // #3399ff
}

}  // namespace
}  // namespace engine
