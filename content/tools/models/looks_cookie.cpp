// Cookies: baked dough, darker at the edge and in its cracks, with chips, chunks or candies on
// the lumps modelled for them.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/tools/models/food_paint.h"

namespace content {
namespace {

// Light and dark are mottled together over the whole surface; edge tints both the cracks and the
// browned rim.
struct Dough {
    Colour light;
    Colour dark;
    Colour edge;
};

Colour dough(glm::vec2 p, const Dough& d) {
    const float r = glm::length(p);
    Colour c = mixColour(d.light, d.dark, fractalNoise(p * 4.0f, 151, 3));
    // Cracks open along the ridges of a noise field.
    const float crack = 1.0f - smoothstep(0.0f, 0.03f, std::abs(fractalNoise(p * 2.6f, 152, 3) - 0.5f));
    // Cracks tint by at most 35% and fade out between radius 0.45 and 0.62, leaving the outer ring
    // to the browning in the next step.
    c = mixColour(c, d.edge, crack * 0.35f * (1.0f - smoothstep(0.45f, 0.62f, r)));
    c = mixColour(c, d.edge, smoothstep(0.55f, 0.84f, r + 0.06f * (valueNoise(p * 6.0f, 153) - 0.5f)));
    return c * (0.95f + 0.08f * valueNoise(p * 50.0f, 154));
}

// Each chip: an irregular round shaded like a lump lit from the upper left.
Colour withChips(glm::vec2 p, Colour base, const std::function<Colour(int index)>& chipColour) {
    Colour c = base;
    int index = 0;
    for (const Chip& chip : cookieChips()) {
        // The index is the chip's position in cookieChips(). It selects both the outline and the
        // colour, so reordering that list changes how the chips look.
        const Spot spot{chip.centre, chip.radius, 0.0f, index};
        const float d = wobblySpotDistance(spot, p, 0.35f, 155);
        const glm::vec2 local = (p - chip.centre) / chip.radius;
        // Local is in chip radii, so the shading is the same at any size: about 1.13 at the
        // upper-left edge, while the lower-right edge computes 0.37 and is raised to 0.4.
        const float light = std::clamp(0.75f + 0.45f * glm::dot(local, glm::vec2(-0.6f, 0.6f)), 0.4f, 1.2f);
        const float shine = 1.0f - smoothstep(0.0f, 0.3f, glm::length(local - glm::vec2(-0.35f, 0.35f)));
        const Colour chipBase = chipColour(index);
        const Colour shaded = mixColour(chipBase * light, glm::vec3(1.0f), shine * 0.35f);
        // The contact shadow goes down before the chip, which then hides the part beneath it. At
        // the outline it leaves 86% of the dough's brightness, and it is gone 0.02 units further
        // out.
        c = mixColour(c, c * 0.8f, (1.0f - smoothstep(0.0f, 0.02f, d)) * 0.7f);
        c = mixColour(c, shaded, coverage(d, kTexel * 1.5f));
        ++index;
    }
    return c;
}

const Dough kButterDough{hexColour(0xE2AA5E), hexColour(0xCD9049), hexColour(0xB06E2E)};
const Dough kCocoaDough{hexColour(0x68402A), hexColour(0x4E2C1A), hexColour(0x3E2214)};
const Dough kSugarDough{hexColour(0xF4D8A0), hexColour(0xEBC684), hexColour(0xD8A25C)};

Colour candyColour(int index) {
    static const Colour kColours[] = {hexColour(0xE53935), hexColour(0x1E88E5), hexColour(0x43A047),
                                      hexColour(0xFDD835), hexColour(0xFB8C00), hexColour(0x8E24AA)};
    // Colours repeat after six chips, so 0 and 6 are both red. The divisor must equal the table's
    // length.
    return kColours[index % 6];
}

// Scaling by 0.6 samples the middle of the dough pattern: local length 1 lands at radius 0.6,
// where the rim browning has barely begun.
Colour underside(glm::vec2 local) { return dough(local * 0.6f, kButterDough) * 0.92f; }
Colour cocoaUnderside(glm::vec2 local) { return dough(local * 0.6f, kCocoaDough) * 0.92f; }
Colour sugarUnderside(glm::vec2 local) { return dough(local * 0.6f, kSugarDough) * 0.92f; }

}  // namespace

FoodPainter cookiePainter(int variant) {
    FoodPainter painter;
    switch (variant) {
    case 1:
        painter.top = [](glm::vec2 p) { return withChips(p, dough(p, kCocoaDough), [](int) { return hexColour(0xF5EBD6); }); };
        painter.underside = cocoaUnderside;
        break;
    case 2:
        painter.top = [](glm::vec2 p) { return withChips(p, dough(p, kSugarDough), candyColour); };
        painter.underside = sugarUnderside;
        break;
    default:
        painter.top = [](glm::vec2 p) { return withChips(p, dough(p, kButterDough), [](int) { return hexColour(0x3F2211); }); };
        painter.underside = underside;
        break;
    }
    return painter;
}

}  // namespace content
