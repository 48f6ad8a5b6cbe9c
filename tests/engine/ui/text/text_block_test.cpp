/*
 * Checks the block that keeps a text, its settings and the finished layout together. Setting a
 * text or settings that differ leads to a new layout at the next call, and so does an atlas that
 * was cleared since the last one. Measuring needs only the fonts, while a layout also needs an
 * atlas to place glyphs in.
 */
#include "engine/ui/text/text_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "text_test_support.h"

namespace engine {
namespace {

class TextBlockTest : public testing::Test {
protected:
    TextBlockTest() {
        TextLayoutSettings settings;
        settings.fontSize = 24.0f;
        settings.boxSize = {200.0f, 50.0f};
        block_.setSettings(settings);
        // The x takes the block's size of 24 and the 3 takes 12 from its tag, so the text has two
        // runs.
        block_.setText("x<size=12>3</size>");
    }

    const FontSet& fonts_ = test::gameFonts();
    GlyphAtlas atlas_;
    TextBlock block_;
};

TEST_F(TextBlockTest, UnchangedBlockIsNotLaidOutAgain) {
    const GlyphQuad* first = block_.layout(fonts_, atlas_).quads.data();
    // Setting equal values again must not count as a change.
    block_.setText("x<size=12>3</size>");
    block_.setSettings(block_.settings());
    EXPECT_EQ(block_.layout(fonts_, atlas_).quads.data(), first);
}

TEST_F(TextBlockTest, ChangesAreLaidOutAgain) {
    // A copy, because the block's own layout is replaced by the calls below.
    const TextMetrics before = block_.layout(fonts_, atlas_).metrics;

    block_.setText("x<size=12>30</size>");
    EXPECT_GT(block_.measure(fonts_).preferredWidth, before.preferredWidth);

    TextLayoutSettings larger = block_.settings();
    larger.fontSize = 48.0f;
    block_.setSettings(larger);
    EXPECT_GT(block_.layout(fonts_, atlas_).metrics.preferredHeight, before.preferredHeight);

    block_.setText("x<size=12>30</size>", TextMarkup::Plain);
    // Read as plain text, the tags are drawn too: 1 + 9 + 2 + 7 = 19 characters, one quad each. As
    // markup it would be only 3.
    EXPECT_EQ(block_.layout(fonts_, atlas_).quads.size(), 19u);
}

TEST_F(TextBlockTest, ClearedAtlasTriggersANewLayout) {
    GlyphAtlas small(64, 64);
    const TextLayout& before = block_.layout(fonts_, small);
    // The number is copied because before refers to the layout inside the block, which changes
    // with the next call.
    const std::uint64_t epoch = before.atlasEpoch;
    // Other text fills the atlas until it is cleared.
    const FontFace& face = *fonts_.primary(FontStyle::Regular);
    // Stops at the first clear. The block's quads hold places in the old atlas, so they must not
    // be used after it.
    for (char32_t c = U'A'; c <= U'z' && small.epoch() == epoch; ++c) small.glyph(face, face.findGlyph(c), 24.0f);
    ASSERT_NE(small.epoch(), epoch);
    EXPECT_EQ(block_.layout(fonts_, small).atlasEpoch, small.epoch());
}

TEST_F(TextBlockTest, MeasureMatchesLayout) {
    // Measuring comes first, so the result cannot be taken from a finished layout.
    const TextMetrics measured = block_.measure(fonts_);
    EXPECT_EQ(block_.layout(fonts_, atlas_).metrics, measured);
}

bool sameQuads(const std::vector<GlyphQuad>& a, const std::vector<GlyphQuad>& b) {
    // With both end iterators given, std::equal also returns false for lists of different length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const GlyphQuad& x, const GlyphQuad& y) {
        return x.min == y.min && x.max == y.max && x.uvTopLeft == y.uvTopLeft && x.uvBottomRight == y.uvBottomRight && x.colour == y.colour;
    });
}

// A block keeps its buffers from one text to the next: nothing it held before may show.
TEST_F(TextBlockTest, ReusedBlockMeasuresAndLaysOutAsAFreshOne) {
    const TextLayoutSettings line = block_.settings();
    TextLayoutSettings wrapped = line;
    wrapped.boxSize = {60.0f, 200.0f};
    TextLayoutSettings fitted = wrapped;
    fitted.bestFit = true;
    const struct {
        const char* text;
        TextMarkup markup;
        TextLayoutSettings settings;
    } cases[] = {
        {"a line long enough to wrap over several lines", TextMarkup::Rich, wrapped},
        {"<b>Combo:</b> x5", TextMarkup::Rich, line},
        {"12<size=50>pts</size>", TextMarkup::Rich, fitted},
        {"", TextMarkup::Rich, line},
        {"x<size=12>3</size>", TextMarkup::Plain, wrapped},
        {"<color=red><b>7</b></color>", TextMarkup::Rich, fitted},
    };
    // The second pass lets the first case run on a used block too, right after the last case.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            block_.setText(c.text, c.markup);
            block_.setSettings(c.settings);
            TextBlock fresh;
            fresh.setText(c.text, c.markup);
            fresh.setSettings(c.settings);
            EXPECT_EQ(block_.measure(fonts_), fresh.measure(fonts_)) << c.text;
            // Both blocks share one atlas, so equal glyphs have equal texture coordinates and the
            // quads can be compared exactly.
            const TextLayout& reused = block_.layout(fonts_, atlas_);
            const TextLayout& expected = fresh.layout(fonts_, atlas_);
            EXPECT_EQ(reused.metrics, expected.metrics) << c.text;
            EXPECT_TRUE(sameQuads(reused.quads, expected.quads)) << c.text;
        }
    }
}

}  // namespace
}  // namespace engine
