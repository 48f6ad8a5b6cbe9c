/*
 * Checks the path from markup to positioned quads: text is parsed, shaped with the game's fonts,
 * then measured or laid out in a box. Expected sizes are built from the face's own advances,
 * kerning, ascent and descent, which are in ems, times the font size. Positions have y growing
 * upwards, so the top of the default box is at 100. The helpers read settings_ at the moment of
 * the call, and several tests change it step by step, so the order of assignments and checks
 * within a test matters.
 */
#include "engine/ui/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "text_test_support.h"

namespace engine {
namespace {

class TextLayoutTest : public testing::Test {
protected:
    TextLayoutTest() {
        settings_.fontSize = 20.0f;
        settings_.boxSize = {300.0f, 100.0f};
    }

    static ShapedText shape(std::string_view markup) { return shapeText(parseRichText(markup), test::gameFonts()); }
    TextMetrics measure(std::string_view markup) const { return measureText(shape(markup), settings_); }
    TextLayout layout(std::string_view markup) { return layoutText(shape(markup), settings_, atlas_); }

    const FontFace& comfortaa() const { return *test::gameFonts().primary(FontStyle::Regular); }
    float advance(char32_t c) const { return comfortaa().advance(comfortaa().findGlyph(c)); }
    // Descent counts as a positive distance below the baseline, so the two are added.
    float lineHeight() const { return comfortaa().ascent() + comfortaa().descent(); }

    TextLayoutSettings settings_;
    GlyphAtlas atlas_;
};

TEST_F(TextLayoutTest, PreferredWidthSumsAdvancesAndKerning) {
    const FontFace& face = comfortaa();
    const float kerning = face.kerning(face.findGlyph(U'A'), face.findGlyph(U'V'));
    // With no kerning between the pair, the two expectations below would be equal and would show
    // nothing.
    ASSERT_LT(kerning, 0.0f);
    EXPECT_FLOAT_EQ(measure("AV").preferredWidth, (advance(U'A') + kerning + advance(U'V')) * 20.0f);
    // Kerning pairs glyphs of one size only.
    EXPECT_FLOAT_EQ(measure("A<size=20>V</size>").preferredWidth, (advance(U'A') + advance(U'V')) * 20.0f);
}

TEST_F(TextLayoutTest, PreferredWidthIsTheUnwrappedLineAndHeightTheWrappedText) {
    const TextMetrics wide = measure("Receipt #12");
    EXPECT_EQ(wide.lineCount, 1);
    EXPECT_FLOAT_EQ(wide.preferredHeight, lineHeight() * 20.0f);

    // Three quarters of the width is too narrow for the whole text but leaves room for each word,
    // so it breaks at its one space.
    settings_.boxSize.x = wide.preferredWidth * 0.75f;
    const TextMetrics narrow = measure("Receipt #12");
    // The box width affects the line count and height, not the preferred width.
    EXPECT_FLOAT_EQ(narrow.preferredWidth, wide.preferredWidth);
    EXPECT_EQ(narrow.lineCount, 2);
    EXPECT_GT(narrow.preferredHeight, wide.preferredHeight * 1.9f);

    // A size fitter sets the width to the preferred width: the text must stay on one line.
    settings_.boxSize.x = wide.preferredWidth;
    EXPECT_EQ(measure("Receipt #12").lineCount, 1);

    settings_.wrap = false;
    settings_.boxSize.x = 1.0f;
    EXPECT_EQ(measure("Receipt #12").lineCount, 1);
}

TEST_F(TextLayoutTest, EmptyTextHasNoSizeAndNoQuads) {
    const TextLayout empty = layout("");
    // Unlike an unusable font size, empty text still reports the label's size of 20.
    EXPECT_EQ(empty.metrics, (TextMetrics{20.0f, 0.0f, 0.0f, 0}));
    EXPECT_TRUE(empty.quads.empty());
    EXPECT_TRUE(layout("<b></b>").quads.empty());
}

TEST_F(TextLayoutTest, UnusableFontSizeLaysOutNothing) {
    // NaN is listed because every ordered comparison with it is false, so a plain test for size <=
    // 0 would let it through.
    for (float size : {0.0f, -4.0f, std::nanf("")}) {
        settings_.fontSize = size;
        EXPECT_EQ(measure("x"), TextMetrics{});
        EXPECT_TRUE(layout("x").quads.empty());
    }
}

TEST_F(TextLayoutTest, LinesStackByAscentDescentAndLineSpacing) {
    const float ascent = comfortaa().ascent();
    const float descent = comfortaa().descent();
    // Three lines are the first ascent, two steps from baseline to baseline, and the last descent.
    EXPECT_FLOAT_EQ(measure("a\nb\nc").preferredHeight, (ascent + 2 * (descent + ascent) + descent) * 20.0f);
    settings_.lineSpacing = 1.5f;
    // Line spacing scales the steps between baselines alone: 2 steps at 1.5 make 3, while the
    // single line below has no step and keeps its height.
    EXPECT_FLOAT_EQ(measure("a\nb\nc").preferredHeight, (ascent + 3 * (descent + ascent) + descent) * 20.0f);
    EXPECT_FLOAT_EQ(measure("a").preferredHeight, lineHeight() * 20.0f);
}

TEST_F(TextLayoutTest, SizeTagsSetTheirOwnAdvanceAndLineHeight) {
    const TextMetrics points = measure("7<size=50>pts</size>");
    const FontFace& face = comfortaa();
    // Kerning applies within "pts" but not between the 7 and the p, whose sizes differ.
    const float pts = advance(U'p') + face.kerning(face.findGlyph(U'p'), face.findGlyph(U't')) + advance(U't') +
                      face.kerning(face.findGlyph(U't'), face.findGlyph(U's')) + advance(U's');
    EXPECT_FLOAT_EQ(points.preferredWidth, advance(U'7') * 20.0f + pts * 50.0f);
    // The largest size on the line sets the height of the whole line, so the 7 at 20 adds nothing.
    EXPECT_FLOAT_EQ(points.preferredHeight, lineHeight() * 50.0f);
}

TEST_F(TextLayoutTest, FallbackGlyphKeepsTheLineHeightOfTheGameFont) {
    const ShapedText ballot = shape("\u2611");
    ASSERT_EQ(ballot.glyphs.size(), 1u);
    ASSERT_NE(ballot.glyphs[0].face, nullptr);
    EXPECT_NE(ballot.glyphs[0].face->name().find("DejaVuSans.ttf"), std::string::npos);
    // The height comes from the game's font even when the glyph is taken from another face, so a
    // symbol does not push lines apart.
    EXPECT_FLOAT_EQ(measure("\u2611").preferredHeight, measure("a").preferredHeight);
    // The tick box and the four letters make five quads; the space makes none.
    EXPECT_EQ(layout("\u2611 done").quads.size(), 5u);
}

// Shifts every alignment applies to the top-left layout.
TEST_F(TextLayoutTest, AlignmentMovesTextByTheSpareRoom) {
    const TextMetrics metrics = measure("Hi");
    // At one pixel per unit, snapping to whole pixels moves a glyph by less than one unit, which
    // the tolerance below relies on.
    settings_.pixelsPerUnit = 1.0f;
    const TextLayout topLeft = layout("Hi");
    ASSERT_EQ(topLeft.quads.size(), 2u);
    const float spareX = 300.0f - metrics.preferredWidth;
    const float spareY = 100.0f - metrics.preferredHeight;

    using Case = std::tuple<HorizontalAlignment, VerticalAlignment, float, float>;
    // Moving down from the top lowers y, so the vertical shifts are negative: half the spare
    // height for the middle, all of it for the bottom.
    const Case cases[] = {
        {HorizontalAlignment::Center, VerticalAlignment::Top, spareX / 2, 0.0f},
        {HorizontalAlignment::Right, VerticalAlignment::Top, spareX, 0.0f},
        {HorizontalAlignment::Left, VerticalAlignment::Middle, 0.0f, -spareY / 2},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, spareX, -spareY},
    };
    for (auto [horizontal, vertical, dx, dy] : cases) {
        settings_.horizontalAlignment = horizontal;
        settings_.verticalAlignment = vertical;
        const TextLayout moved = layout("Hi");
        ASSERT_EQ(moved.quads.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            // Glyphs snap to whole pixels, so a shift is exact to within one pixel.
            EXPECT_NEAR(moved.quads[i].min.x - topLeft.quads[i].min.x, dx, 1.0f);
            EXPECT_NEAR(moved.quads[i].min.y - topLeft.quads[i].min.y, dy, 1.0f);
            // Alignment may move a glyph but must not change its width.
            EXPECT_FLOAT_EQ(moved.quads[i].max.x - moved.quads[i].min.x, topLeft.quads[i].max.x - topLeft.quads[i].min.x);
        }
    }
}

TEST_F(TextLayoutTest, TopLineSitsOnItsAscentBelowTheTop) {
    const TextLayout text = layout("x");
    ASSERT_EQ(text.quads.size(), 1u);
    // 'x' sits on the baseline, so its bottom edge is the baseline.
    const float baseline = 100.0f - comfortaa().ascent() * 20.0f;
    EXPECT_NEAR(text.quads[0].min.y, baseline, 1.0f);
    EXPECT_GT(text.quads[0].max.y, baseline + 5.0f);
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheBox) {
    // The extra half unit keeps rounding from deciding whether the second line fits, and is far
    // too little for a third.
    settings_.boxSize.y = measure("a\nb").preferredHeight + 0.5f;
    EXPECT_EQ(layout("a\nb\nc").quads.size(), 3u);
    settings_.verticalOverflow = VerticalOverflow::Truncate;
    const TextLayout truncated = layout("a\nb\nc");
    EXPECT_EQ(truncated.quads.size(), 2u);
    EXPECT_EQ(truncated.metrics.lineCount, 3) << "the preferred size still counts every line";
    // Not even the first line fits in one unit, so truncating leaves nothing to draw.
    settings_.boxSize.y = 1.0f;
    EXPECT_TRUE(layout("a\nb\nc").quads.empty());
}

TEST_F(TextLayoutTest, ColourTagsReplaceTheColourButKeepTheLabelsFade) {
    settings_.colour = {0.0f, 0.0f, 1.0f, 0.5f};
    const TextLayout text = layout("<color=red>a</color>b<color=#00ff0080>c</color>");
    ASSERT_EQ(text.quads.size(), 3u);
    // A tag without alpha counts as opaque, so the label's 0.5 is what remains; a tag with its own
    // alpha is multiplied, giving about 0.25 for c.
    EXPECT_EQ(text.quads[0].colour, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(text.quads[1].colour, glm::vec4(0.0f, 0.0f, 1.0f, 0.5f));
    EXPECT_EQ(text.quads[2].colour, glm::vec4(0.0f, 1.0f, 0.0f, (128.0f / 255.0f) * 0.5f));
}

TEST_F(TextLayoutTest, QuadsLieOnThePixelGridAndMatchTheirAtlasRectangles) {
    // Fractional scales matter here because edges on whole units would no longer fall on whole
    // pixels.
    for (float pixelsPerUnit : {1.0f, 1.5f, 2.75f}) {
        settings_.pixelsPerUnit = pixelsPerUnit;
        // Even where size times scale is not whole, as in 31 * 2.75 = 85.25 pixels, a quad keeps
        // the pixel size of its bitmap instead of being stretched.
        const TextLayout text = layout("Wavy <b>text</b>, 7<size=31>pts</size>");
        ASSERT_FALSE(text.quads.empty());
        for (const GlyphQuad& quad : text.quads) {
            for (float edge : {quad.min.x, quad.min.y, quad.max.x, quad.max.y}) {
                const float pixels = edge * pixelsPerUnit;
                EXPECT_NEAR(pixels, std::round(pixels), 1e-3f) << pixelsPerUnit;
            }
            // One screen pixel per atlas pixel.
            const glm::vec2 quadPixels = (quad.max - quad.min) * pixelsPerUnit;
            // Texture v grows upwards, so bottom right minus top left is negative in y; the
            // negated height makes it a positive pixel count.
            const glm::vec2 atlasPixels = (quad.uvBottomRight - quad.uvTopLeft) * glm::vec2(atlas_.width(), -atlas_.height());
            EXPECT_NEAR(quadPixels.x, atlasPixels.x, 1e-3f);
            EXPECT_NEAR(quadPixels.y, atlasPixels.y, 1e-3f);
        }
    }
}

TEST_F(TextLayoutTest, HugeTextIsScaledUpFromTheLargestRaster) {
    settings_.fontSize = 600.0f;
    settings_.boxSize = {2000.0f, 1000.0f};
    const TextLayout text = layout("W");
    ASSERT_EQ(text.quads.size(), 1u);
    const float height = text.quads[0].max.y - text.quads[0].min.y;
    const float atlasHeight = (text.quads[0].uvTopLeft.y - text.quads[0].uvBottomRight.y) * static_cast<float>(atlas_.height());
    // Rasters stop at the largest size and the quad makes up the rest by stretching, so the ratio
    // of quad height to bitmap height is the requested size over that limit.
    EXPECT_NEAR(height / atlasHeight, 600.0f / GlyphAtlas::kMaxRasterPixelsPerEm, 1e-3f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    settings_.bestFit = true;
    settings_.minFontSize = 8.0f;
    settings_.maxFontSize = 60.0f;
    settings_.boxSize = {200.0f, 60.0f};
    const std::string text = "Deliver the plate before the timer runs out";

    const float fitted = measure(text).fontSize;
    // Strictly between the bounds, so it is the box that decides the size and not the minimum or
    // maximum.
    EXPECT_GT(fitted, 8.0f);
    EXPECT_LT(fitted, 60.0f);
    EXPECT_EQ(fitted, std::floor(fitted));

    settings_.bestFit = false;
    // Fitted sizes are whole numbers, so trying the result and the next one up shows that it is
    // the largest that fits. Best fit is off here so that the given size is used as it stands.
    for (auto [size, fits] : {std::pair{fitted, true}, std::pair{fitted + 1.0f, false}}) {
        settings_.fontSize = size;
        EXPECT_EQ(measure(text).preferredHeight <= settings_.boxSize.y, fits) << size;
    }
}

TEST_F(TextLayoutTest, BestFitEdgesAndTagScaling) {
    settings_.bestFit = true;
    settings_.minFontSize = 10.0f;
    settings_.maxFontSize = 40.0f;
    EXPECT_EQ(measure("ok").fontSize, 40.0f) << "short text takes the largest size";

    settings_.boxSize = {30.0f, 10.0f};
    EXPECT_EQ(measure("far too long to fit anywhere").fontSize, 10.0f) << "no fit: smallest size";

    // Nonsense bounds fall back to a sane range instead of failing.
    for (auto [low, high] : {std::pair{std::nanf(""), 1e30f}, std::pair{-5.0f, std::nanf("")}, std::pair{30.0f, 20.0f}}) {
        settings_.minFontSize = low;
        settings_.maxFontSize = high;
        const float fitted = measure("far too long to fit anywhere").fontSize;
        EXPECT_TRUE(fitted >= 1.0f && fitted <= 4096.0f) << low << ' ' << high;
    }
    settings_.minFontSize = 10.0f;
    settings_.maxFontSize = 40.0f;

    // A word that would have to be broken does not fit.
    settings_.boxSize = {100.0f, 400.0f};
    const float fitted = measure("Unbreakable").fontSize;
    settings_.bestFit = false;
    settings_.fontSize = fitted;
    EXPECT_LE(measure("Unbreakable").preferredWidth, 100.0f);
    settings_.fontSize = fitted + 1.0f;
    // preferredWidth ignores wrapping, so going over 100 means that one size larger would have to
    // split the word.
    EXPECT_GT(measure("Unbreakable").preferredWidth, 100.0f);

    // <size> tags keep their proportion to the label's size.
    settings_.fontSize = 20.0f;
    settings_.bestFit = true;
    settings_.boxSize = {300.0f, 100.0f};
    // The tag's 40 is twice the label's 20, so at a fitted size s the b is drawn at 2 * s. The
    // sizes differ, so no kerning enters the sum.
    const TextMetrics tagged = measure("a<size=40>b</size>");
    EXPECT_FLOAT_EQ(tagged.preferredWidth, tagged.fontSize * (advance(U'a') + 2.0f * advance(U'b')));
}

TEST_F(TextLayoutTest, FullAtlasDuringLayoutStillGivesValidQuads) {
    GlyphAtlas small(64, 64);
    settings_.fontSize = 18.0f;
    // Fills most of the small atlas with other letters, so that the next layout runs out of room
    // while it is under way.
    layoutText(shape("ABCDEFGHIJKLMN"), settings_, small);
    const std::uint64_t epoch = small.epoch();

    const TextLayout text = layoutText(shape("opqrstuvwxyz"), settings_, small);
    ASSERT_NE(small.epoch(), epoch) << "the atlas had to be cleared for this test to mean anything";
    // Quads made before a clear in mid-layout would point at places since reused, so the whole
    // layout must belong to the final epoch.
    EXPECT_EQ(text.atlasEpoch, small.epoch());
    ASSERT_EQ(text.quads.size(), 12u);
    for (const GlyphQuad& quad : text.quads) {
        const int x0 = static_cast<int>(std::lround(quad.uvTopLeft.x * 64));
        // Pixel rows count from the top but v from the bottom: v = 0.75 is row (1 - 0.75) * 64 =
        // 16. Rounding absorbs the float error of the division by 64.
        const int y0 = static_cast<int>(std::lround((1.0f - quad.uvTopLeft.y) * 64));
        const int x1 = static_cast<int>(std::lround(quad.uvBottomRight.x * 64));
        const int y1 = static_cast<int>(std::lround((1.0f - quad.uvBottomRight.y) * 64));
        int coverage = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) coverage += small.pixels()[static_cast<std::size_t>(y) * 64 + x];
        }
        // Some coverage inside each rectangle shows that it points at a glyph now in the atlas and
        // not at a cleared area.
        EXPECT_GT(coverage, 0);
    }
}

}  // namespace
}  // namespace engine
