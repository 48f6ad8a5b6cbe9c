// How well a text reads in a frame, measured from the frame's pixels where the text is drawn
// (not from the colours it was meant to have): what a player sees after alpha, tints, dims and
// whatever lies behind it.
#pragma once

#include "engine/assets/image.h"

namespace testing_support {

// A box of a picture's pixels, from its top-left corner.
struct PixelBox {
    double x, y, width, height;
};

// WCAG's relative luminance of an sRGB colour (0 black .. 1 white) and the contrast ratio of
// two luminances (1 .. 21).
double relativeLuminance(const std::uint8_t* rgb);
double contrastRatio(double a, double b);

struct TextContrast {
    double ink = 0.0;         // luminance of the glyphs' cores
    double background = 0.0;  // luminance of the surface around the text
    double ratio = 1.0;
    bool measured = false;  // false: too little of the box lies in the picture
};

// The text's ink is the darkest or the lightest few per cent of the box (whichever stands
// further from the surface); the surface is the middle value of a ring just outside the box,
// so a neighbour that touches one side of the ring (a tab under a title) does not count.
TextContrast measureTextContrast(const engine::Image& frame, const PixelBox& textBox);

}  // namespace testing_support
