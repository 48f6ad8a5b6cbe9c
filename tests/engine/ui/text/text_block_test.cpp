#include "engine/ui/text/text_block.h"

#include <gtest/gtest.h>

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
        block_.setText("x<size=12>3</size>");
    }

    const FontSet& fonts_ = test::gameFonts();
    GlyphAtlas atlas_;
    TextBlock block_;
};

TEST_F(TextBlockTest, UnchangedBlockIsNotLaidOutAgain) {
    const GlyphQuad* first = block_.layout(fonts_, atlas_).quads.data();
    block_.setText("x<size=12>3</size>");
    block_.setSettings(block_.settings());
    EXPECT_EQ(block_.layout(fonts_, atlas_).quads.data(), first);
}

TEST_F(TextBlockTest, ChangesAreLaidOutAgain) {
    const TextMetrics before = block_.layout(fonts_, atlas_).metrics;

    block_.setText("x<size=12>30</size>");
    EXPECT_GT(block_.measure(fonts_).preferredWidth, before.preferredWidth);

    TextLayoutSettings larger = block_.settings();
    larger.fontSize = 48.0f;
    block_.setSettings(larger);
    EXPECT_GT(block_.layout(fonts_, atlas_).metrics.preferredHeight, before.preferredHeight);

    block_.setText("x<size=12>30</size>", TextMarkup::Plain);
    EXPECT_EQ(block_.layout(fonts_, atlas_).quads.size(), 19u);
}

TEST_F(TextBlockTest, ClearedAtlasTriggersANewLayout) {
    GlyphAtlas small(64, 64);
    const TextLayout& before = block_.layout(fonts_, small);
    const std::uint64_t epoch = before.atlasEpoch;
    // Other text fills the atlas until it is cleared.
    const FontFace& face = *fonts_.primary(FontStyle::Regular);
    for (char32_t c = U'A'; c <= U'z' && small.epoch() == epoch; ++c) small.glyph(face, face.findGlyph(c), 24.0f);
    ASSERT_NE(small.epoch(), epoch);
    EXPECT_EQ(block_.layout(fonts_, small).atlasEpoch, small.epoch());
}

TEST_F(TextBlockTest, MeasureMatchesLayout) {
    const TextMetrics measured = block_.measure(fonts_);
    EXPECT_EQ(block_.layout(fonts_, atlas_).metrics, measured);
}

}  // namespace
}  // namespace engine
