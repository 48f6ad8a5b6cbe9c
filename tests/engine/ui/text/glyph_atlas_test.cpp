/*
 * Checks the texture that glyphs are drawn into once and then served from. A wanted size is
 * rounded to a bucket, the glyph is placed in free space, and the version rises whenever pixels
 * change. When space runs out the atlas is wiped and its epoch rises, which makes every place
 * handed out earlier invalid. Changed rows are collected until they are taken, so that an upload
 * can be limited to them.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "text_test_support.h"

namespace engine {
namespace {

TEST(GlyphAtlasRasterSize, RoundsToBucketsAboutTwoPercentApart) {
    // The buckets widen with size: 12.4 goes to 12 and 12.6 to 13, 49 goes to 50, 97 to 96 and 99
    // to 100, and 203 to 200. Results stay between 1 and 256.
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f},   {-3.0f, 1.0f},  {0.4f, 1.0f},    {12.0f, 12.0f},   {12.4f, 12.0f},   {12.6f, 13.0f},   {48.0f, 48.0f},
        {49.0f, 50.0f}, {97.0f, 96.0f}, {99.0f, 100.0f}, {200.0f, 200.0f}, {203.0f, 200.0f}, {256.0f, 256.0f}, {1000.0f, 256.0f},
    };
    for (auto [wanted, expected] : cases) EXPECT_EQ(GlyphAtlas::rasterPixelsPerEm(wanted), expected) << wanted;
    for (float wanted = 1.0f; wanted <= 256.0f; wanted += 0.25f) {
        const float raster = GlyphAtlas::rasterPixelsPerEm(wanted);
        // Below 25 the buckets are whole pixels, so the error is at most half a pixel. Above, it
        // is relative: 49 drawn at 50 is off by 1/49, about 2.04 percent, just under the bound.
        if (wanted < 25.0f) {
            EXPECT_LE(std::abs(raster - wanted), 0.5f) << wanted;
        } else {
            EXPECT_LE(std::abs(raster - wanted) / wanted, 0.021f) << wanted;
        }
    }
}

class GlyphAtlasTest : public testing::Test {
protected:
    // Must stay before glyphA_, whose initialiser looks up the glyph in this face.
    const FontFace& face_ = *test::gameFonts().primary(FontStyle::Regular);
    int glyphA_ = face_.findGlyph(U'A');
};

TEST_F(GlyphAtlasTest, RasterisesOnceAndMarksTheTextureForUpload) {
    GlyphAtlas atlas(256, 256);
    const std::uint64_t before = atlas.version();
    const AtlasGlyph first = atlas.glyph(face_, glyphA_, 32.0f);
    EXPECT_GT(atlas.version(), before);
    ASSERT_GT(first.box.width, 0);
    // Box coordinates count down from the baseline, so a negative top lies above it.
    EXPECT_LT(first.box.top, 0) << "A stands above the baseline";

    // The bitmap holds coverage inside its rectangle.
    int covered = 0;
    for (int y = 0; y < first.box.height; ++y) {
        for (int x = 0; x < first.box.width; ++x) {
            // pixels() has one byte per texel in rows of 256, the width of this atlas. The strokes
            // of an A fill only part of its box, so an eighth is enough.
            covered += atlas.pixels()[static_cast<std::size_t>(first.y + y) * 256 + first.x + x] > 128;
        }
    }
    EXPECT_GT(covered, first.box.width * first.box.height / 8);

    const std::uint64_t afterFirst = atlas.version();
    const AtlasGlyph again = atlas.glyph(face_, glyphA_, 32.0f);
    // An unchanged version shows that the second request drew nothing.
    EXPECT_EQ(atlas.version(), afterFirst);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);

    const AtlasGlyph larger = atlas.glyph(face_, glyphA_, 64.0f);
    EXPECT_GT(larger.box.height, first.box.height);
}

TEST_F(GlyphAtlasTest, RgbaPixelsAreWhiteWithCoverageAsAlpha) {
    GlyphAtlas atlas(64, 64);
    atlas.glyph(face_, glyphA_, 20.0f);
    // Colour is white even where coverage is 0, so filtering at a glyph's edge blends only the
    // alpha and gives no dark rim.
    const std::vector<std::uint8_t> rgba = atlas.rgbaPixels();
    ASSERT_EQ(rgba.size(), atlas.pixels().size() * 4);
    for (std::size_t i = 0; i < atlas.pixels().size(); ++i) {
        ASSERT_EQ(rgba[i * 4 + 0], 255);
        ASSERT_EQ(rgba[i * 4 + 1], 255);
        ASSERT_EQ(rgba[i * 4 + 2], 255);
        ASSERT_EQ(rgba[i * 4 + 3], atlas.pixels()[i]);
    }
}

// The renderer sends up only these rows: they must cover every new glyph, and only those.
TEST_F(GlyphAtlasTest, ChangedRowsCoverTheNewGlyphsOnly) {
    GlyphAtlas atlas(256, 256);
    EXPECT_EQ(atlas.takeChangedRows(), (std::pair{0, 256})) << "a new atlas is all new";
    // Taking the rows also resets them. The pair is half-open, so {0, 0} means nothing changed.
    EXPECT_EQ(atlas.takeChangedRows(), (std::pair{0, 0}));

    const AtlasGlyph a = atlas.glyph(face_, glyphA_, 20.0f);
    const AtlasGlyph b = atlas.glyph(face_, face_.findGlyph(U'g'), 60.0f);
    const auto [top, bottom] = atlas.takeChangedRows();
    // One range spans both glyphs: rows 1 to 15 and 1 to 40 would give {1, 40}.
    EXPECT_EQ(top, std::min(a.y, b.y));
    EXPECT_EQ(bottom, std::max(a.y + a.box.height, b.y + b.box.height));
    std::vector<std::uint8_t> band;
    atlas.rgbaRows(top, bottom, band);
    ASSERT_EQ(band.size(), static_cast<std::size_t>(bottom - top) * 256 * 4);
    // Byte 3 is the alpha of the band's first texel, which shows that the band starts at row top
    // and not at row 0.
    EXPECT_EQ(band[3], atlas.pixels()[static_cast<std::size_t>(top) * 256]);

    atlas.glyph(face_, glyphA_, 20.0f);
    EXPECT_EQ(atlas.takeChangedRows(), (std::pair{0, 0})) << "a glyph already there changes nothing";

    test::CaughtTextLog log;
    for (char32_t c = U'A'; c <= U'Z'; ++c) atlas.glyph(face_, face_.findGlyph(c), 120.0f);
    ASSERT_GT(atlas.epoch(), 1u);
    EXPECT_EQ(atlas.takeChangedRows(), (std::pair{0, 256})) << "a cleared atlas is all new";
}

TEST_F(GlyphAtlasTest, GlyphsNeverOverlap) {
    GlyphAtlas atlas(512, 512);
    std::vector<AtlasGlyph> placed;
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        for (float size : {13.0f, 27.0f, 40.0f}) placed.push_back(atlas.glyph(face_, face_.findGlyph(c), size));
    }
    // Places can be compared only within one epoch, so all 94 * 3 = 282 glyphs must have fitted
    // without a clear.
    EXPECT_EQ(atlas.epoch(), 1u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& a = placed[i];
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + a.box.width, 511);
        EXPECT_LE(a.y + a.box.height, 511);
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph& b = placed[j];
            // The strict comparison demands an empty texel between glyphs, so filtering does not
            // pick up a neighbour. A glyph at x = 1 with width 10 ends at 11, so the next may
            // start at 12 but not at 11.
            const bool apart = a.x + a.box.width < b.x || b.x + b.box.width < a.x || a.y + a.box.height < b.y || b.y + b.box.height < a.y;
            EXPECT_TRUE(apart || a.box.width == 0 || b.box.width == 0) << i << " and " << j;
        }
    }
}

TEST_F(GlyphAtlasTest, FullAtlasIsClearedAndStartsANewEpoch) {
    test::CaughtTextLog log;
    GlyphAtlas atlas(128, 128);
    for (char32_t c = U'A'; c <= U'Z'; ++c) atlas.glyph(face_, face_.findGlyph(c), 48.0f);
    EXPECT_GT(atlas.epoch(), 1u);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0], "TEXT: glyph atlas full, clearing it");

    // After a clear the glyph is placed afresh, not served from the old place.
    const std::uint64_t epoch = atlas.epoch();
    const std::uint64_t version = atlas.version();
    atlas.glyph(face_, glyphA_, 48.0f);
    EXPECT_TRUE(atlas.epoch() != epoch || atlas.version() != version);
}

TEST_F(GlyphAtlasTest, GlyphLargerThanTheAtlasHasNoSize) {
    test::CaughtTextLog log;
    GlyphAtlas atlas(16, 16);
    // A glyph that cannot fit even in an empty atlas comes back with width 0 instead of failing.
    const AtlasGlyph huge = atlas.glyph(face_, glyphA_, 200.0f);
    EXPECT_EQ(huge.box.width, 0);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].rfind("TEXT: glyph ", 0), 0u);
}

}  // namespace
}  // namespace engine
