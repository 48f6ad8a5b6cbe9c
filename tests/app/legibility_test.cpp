/*
 * Checks the contrast measurement on pictures painted in memory, where the right ratio follows
 * from the two colours used. Vertical bars play the part of glyphs. One test compares ratios, the
 * other slides the box past the picture's edge and expects no measurement.
 */
#include "tests/app/legibility.h"

#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

using Colour = std::array<std::uint8_t, 3>;
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWebGrey{0x76, 0x76, 0x76};  // the lightest grey that passes 4.5:1 on white
constexpr Colour kPink{0xe5, 0x53, 0x3d};

void paint(engine::Image& image, int x0, int y0, int x1, int y1, Colour colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Nothing here clips, so the rectangle must lie inside the image; x1 and y1 are
            // exclusive.
            std::uint8_t* p = image.pixel(x, y);
            p[0] = colour[0], p[1] = colour[1], p[2] = colour[2], p[3] = 255;
        }
}

// A 200 x 100 picture with a "word" in the box (50, 30)-(150, 70): strokes 4 px wide every 10 px.
engine::Image word(Colour surface, Colour ink) {
    engine::Image image(200, 100);
    paint(image, 0, 0, 200, 100, surface);
    // Ten strokes of 4 by 32 pixels cover 1280 of the box's 4000, far more than the 4 per cent at
    // either end where the ink is read.
    for (int x = 52; x < 148; x += 10) paint(image, x, 34, x + 4, 66, ink);
    return image;
}

struct Case {
    std::string what;
    engine::Image frame;
    double ratio;
};

TEST(TextContrast, IsReadFromThePixelsAroundAndInsideTheText) {
    // A black pill just under the word: the word is judged on its own surface.
    engine::Image crowded = word(kWhite, kBlack);
    // The pill covers 232 of the ring's 640 pixels, less than half, so the median stays white.
    paint(crowded, 40, 72, 160, 100, kBlack);
    const Case cases[] = {
        {"black on white", word(kWhite, kBlack), 21.0},
        {"white on black", word(kBlack, kWhite), 21.0},
        {"the web's lightest passing grey on white", word(kWhite, kWebGrey), 4.54},
        {"white on tomato", word(kPink, kWhite), 3.73},
        {"black on white with a black pill close under it", std::move(crowded), 21.0},
    };
    for (const Case& c : cases) {
        const testing_support::TextContrast measured = testing_support::measureTextContrast(c.frame, {50, 30, 100, 40});
        EXPECT_TRUE(measured.measured) << c.what;
        EXPECT_NEAR(measured.ratio, c.ratio, 0.02) << c.what;
    }
}

TEST(TextContrast, IsNotMeasuredWhereTheTextLiesMostlyOutsideThePicture) {
    const engine::Image frame = word(kWhite, kBlack);
    // Only columns 160 to 199 are in the picture: 1600 of the box's 4000 pixels, below the
    // required half.
    EXPECT_FALSE(testing_support::measureTextContrast(frame, {160, 30, 100, 40}).measured);
    EXPECT_TRUE(testing_support::measureTextContrast(frame, {50, 30, 100, 40}).measured);
}

}  // namespace
