#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/tools/models/content_list.h"
#include "content/tools/models/wallpapers.h"

namespace content {

// Names the case in test output instead of dumping its bytes.
void PrintTo(const WallpaperEntry& e, std::ostream* out) { *out << e.name; }

}  // namespace content

namespace {

using content::WallpaperEntry;

// Mean difference of the colours along two lines of pixels.
double lineDifference(const engine::Image& image, int a, int b, bool columns) {
    const int length = columns ? image.height : image.width;
    double sum = 0.0;
    for (int i = 0; i < length; ++i) {
        const std::uint8_t* p = columns ? image.pixel(a, i) : image.pixel(i, a);
        const std::uint8_t* q = columns ? image.pixel(b, i) : image.pixel(i, b);
        for (int c = 0; c < 3; ++c) {
            sum += std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c]));
        }
    }
    return sum / (3.0 * length);
}

double meanNeighbourDifference(const engine::Image& image, bool columns) {
    const int count = columns ? image.width : image.height;
    double sum = 0.0;
    for (int i = 0; i + 1 < count; ++i) {
        sum += lineDifference(image, i, i + 1, columns);
    }
    return sum / (count - 1);
}

class WallpaperTest : public testing::TestWithParam<WallpaperEntry> {};

// Across the tile's edge, left to right and top to bottom, colours change no more than they do
// between any two neighbouring lines inside it.
TEST_P(WallpaperTest, TilesWithoutASeam) {
    const engine::Image image = content::paintWallpaper(GetParam().design);
    ASSERT_EQ(image.width, content::kWallpaperSize);
    ASSERT_EQ(image.height, content::kWallpaperSize);
    for (const bool columns : {true, false}) {
        const int last = (columns ? image.width : image.height) - 1;
        const double seam = lineDifference(image, 0, last, columns);
        EXPECT_LE(seam, 2.0 * meanNeighbourDifference(image, columns) + 1.0) << (columns ? "left/right" : "top/bottom");
    }
}

// Texts over a wallpaper turn white only on a dark one, so the flag must match the picture.
TEST_P(WallpaperTest, ContrastFlagMatchesItsBrightness) {
    const engine::Image image = content::paintWallpaper(GetParam().design);
    double luminance = 0.0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        luminance += 0.2126 * image.pixels[i] + 0.7152 * image.pixels[i + 1] + 0.0722 * image.pixels[i + 2];
    }
    luminance /= 255.0 * static_cast<double>(image.pixels.size() / 4);
    if (GetParam().dark) {
        EXPECT_LT(luminance, 0.35);
    } else {
        EXPECT_GT(luminance, 0.6);
    }
}

INSTANTIATE_TEST_SUITE_P(Wallpapers, WallpaperTest, testing::ValuesIn(content::wallpaperEntries()),
                         [](const testing::TestParamInfo<WallpaperEntry>& param) { return std::string(param.param.name); });

}  // namespace
