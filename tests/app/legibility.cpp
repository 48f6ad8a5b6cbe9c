/*
 * Estimates how strongly drawn text stands out by sorting a frame's pixels into two sets, those in
 * the text box and those in a ring around it, and turning each into a luminance. Quantiles of the
 * sets give the ink and the surface, and their contrast is the result. With too few pixels in
 * either set, the result stays unmeasured.
 */
#include "tests/app/legibility.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace testing_support {
namespace {

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The value below which `share` of the sorted values lie.
double quantile(std::vector<double>& values, double share) {
    // The values must not be empty, since size() - 1 would wrap around. The position is truncated:
    // 4000 values with a share of 0.04 give 159.96, so index 159.
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace

double relativeLuminance(const std::uint8_t* rgb) { return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]); }

double contrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TextContrast measureTextContrast(const engine::Image& frame, const PixelBox& textBox) {
    const int left = static_cast<int>(std::ceil(textBox.x)), top = static_cast<int>(std::ceil(textBox.y));
    const int right = static_cast<int>(std::floor(textBox.x + textBox.width)),
              bottom = static_cast<int>(std::floor(textBox.y + textBox.height));
    // The ring lies a little outside the line's box: clear of the glyphs, still on their surface.
    const int gap = std::max(2, (bottom - top) / 10), thickness = 2;
    std::vector<double> inside, ring;
    for (int y = top - gap - thickness; y < bottom + gap + thickness; ++y)
        for (int x = left - gap - thickness; x < right + gap + thickness; ++x) {
            if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
            const bool inBox = x >= left && x < right && y >= top && y < bottom;
            // A box 40 pixels high has a gap of 4, so the ring is the fifth and sixth pixel out,
            // and the four in between go to neither set.
            const bool inRing = !inBox && (x < left - gap || x >= right + gap || y < top - gap || y >= bottom + gap);
            if (inBox) inside.push_back(relativeLuminance(frame.pixel(x, y)));
            else if (inRing) ring.push_back(relativeLuminance(frame.pixel(x, y)));
        }
    TextContrast result;
    const double boxArea = std::max(1, right - left) * static_cast<double>(std::max(1, bottom - top));
    // Leaving here keeps the ratio at 1 and also keeps quantile from being handed an empty vector.
    if (inside.size() < 0.5 * boxArea || inside.size() < 16 || ring.size() < 16) return result;
    const double surface = quantile(ring, 0.5);
    const double darkest = quantile(inside, 0.04), lightest = quantile(inside, 0.96);
    const bool darkInk = contrastRatio(darkest, surface) > contrastRatio(lightest, surface);
    result.ink = darkInk ? darkest : lightest;
    result.background = surface;
    result.ratio = contrastRatio(result.ink, result.background);
    result.measured = true;
    return result;
}

}  // namespace testing_support
