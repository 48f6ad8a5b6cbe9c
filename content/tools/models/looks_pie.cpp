// Pies: a golden crimped crust bead around fruit under a lattice, a vented top crust, or a
// smooth custard with a swirl of cream.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "content/tools/models/food_paint.h"

namespace content {
namespace {

// Inside this radius the tops paint their filling or crust; beyond it they switch to rim() with no
// blending.
constexpr float kFillingRadius = 0.74f;
// One crimp every 20 degrees. It has to be a whole number for the cosine in rim() to meet itself
// where the angle wraps.
constexpr int kCrimps = 18;

Colour crust(glm::vec2 p, float bake) {
    Colour c = mixColour(hexColour(0xEDBA6A), hexColour(0xC57D32), bake);
    // Scaling by bake keeps the brown blotches faint on pale crust.
    c = mixColour(c, hexColour(0xA9692A), smoothstep(0.6f, 0.8f, fractalNoise(p * 8.0f, 51, 3)) * 0.6f * bake);
    return c * (0.94f + 0.1f * valueNoise(p * 55.0f, 52));
}

// The bead: browned along its crest and in the pinched valleys of the crimps.
Colour rim(glm::vec2 p) {
    const float r = glm::length(p);
    const float crest = 1.0f - std::min(std::abs(r - 0.84f) / 0.1f, 1.0f);
    // The negated cosine peaks midway between ridges, first at 10 degrees, and the second factor
    // limits the valleys to the outer slope of the bead.
    const float valley = smoothstep(0.3f, 1.0f, -std::cos(kCrimps * turnAngle(p))) * smoothstep(0.84f, 0.92f, r);
    // The crest at radius 0.84 gets 0.3 + 0.5 = 0.8. The middle of a valley at radius 0.92 gets
    // 0.3 + 0.1 + 0.35 = 0.75.
    return crust(p, 0.3f + 0.5f * crest + 0.35f * valley);
}

// Splits the plane into cells 2.2 fruit radii wide, each holding one piece, and shades the point
// by its offset from the nearest piece's centre. Those offsets are in cells, not model units: for
// a radius of 0.075 a cell is 0.165 wide.
Colour fruitFilling(glm::vec2 p, Colour syrup, Colour fruit, Colour shine, float fruitRadius) {
    Colour c = mixColour(syrup, syrup * 0.6f, fractalNoise(p * 9.0f, 61, 3));
    const glm::vec2 cell = p / (fruitRadius * 2.2f);
    // A loose cobble of fruit: the nearest lattice point, jittered, makes each piece.
    const glm::vec2 base = glm::floor(cell);
    float nearest = 10.0f;
    glm::vec2 toNearest(0.0f);
    // A neighbouring cell's piece can be nearer than the one in the point's own cell, so the 3 x 3
    // block is searched. Jitter keeps centres between 0.2 and 0.8 of a cell, so a piece two cells
    // away is at least 1.2 off, well beyond the 0.42 radius drawn.
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const glm::vec2 g = base + glm::vec2(static_cast<float>(i), static_cast<float>(j));
            const glm::vec2 jitter(latticeHash(static_cast<int>(g.x), static_cast<int>(g.y), 62),
                                   latticeHash(static_cast<int>(g.x), static_cast<int>(g.y), 63));
            const glm::vec2 d = cell - (g + 0.2f + 0.6f * jitter);
            if (glm::length(d) < nearest) {
                nearest = glm::length(d);
                toNearest = d;
            }
        }
    }
    const float piece = coverage(nearest - 0.42f, 0.05f);
    Colour f = mixColour(fruit, fruit * 0.7f, smoothstep(-0.3f, 0.4f, toNearest.x - toNearest.y));
    f = mixColour(f, shine, (1.0f - smoothstep(0.0f, 0.16f, glm::length(toNearest - glm::vec2(-0.15f, 0.15f)))) * 0.7f);
    return mixColour(c, f, piece);
}

Colour latticeTop(glm::vec2 p, Colour filling) {
    if (glm::length(p) > kFillingRadius) {
        return rim(p);
    }
    const LatticeSample s = latticeAt(p);
    // The distance is negative on a strip and positive in the gaps between strips.
    const float strip = coverage(s.distanceToEdge, kTexel * 1.5f);
    // Filling darkens in the shade beside a strip.
    const Colour shaded = filling * (0.62f + 0.38f * smoothstep(0.0f, 0.035f, s.distanceToEdge));
    // Lower parts of the lattice bake darker: height 1 gives 0.25 and height 0 gives 0.8, before
    // the noise is added.
    const Colour dough = crust(p, 0.25f + 0.55f * (1.0f - s.height) + 0.1f * valueNoise(p * 20.0f, 64));
    return mixColour(shaded, dough, strip);
}

Colour cherry(glm::vec2 p) { return fruitFilling(p, hexColour(0x7E0E1A), hexColour(0xB71C2C), hexColour(0xF08088), 0.075f); }

Colour blueberry(glm::vec2 p) { return fruitFilling(p, hexColour(0x3B1E4E), hexColour(0x4D3D8F), hexColour(0xA8A0E0), 0.05f); }

// A domed top crust, sugared, with leaf-shaped vents showing the apples.
Colour appleTop(glm::vec2 p) {
    const float r = glm::length(p);
    if (r > kFillingRadius) {
        return rim(p);
    }
    float vent = 10.0f;
    constexpr int kVents = 5;
    for (int k = 0; k < kVents; ++k) {
        const float a = glm::two_pi<float>() * static_cast<float>(k) / kVents + 0.3f;
        const glm::vec2 along(std::cos(a), std::sin(a));
        const glm::vec2 across(-along.y, along.x);
        const float u = (glm::dot(p, along) - 0.3f) / 0.18f;
        const float v = glm::dot(p, across);
        // A vent reaches from 0.12 to 0.48 from the centre (u from -1 to 1), with a half-width of
        // 0.05 in the middle that tapers to 0 at both tips. Beyond the tips, 1.0 stands for far
        // outside.
        vent = std::min(vent, std::abs(u) <= 1.0f ? std::abs(v) - 0.05f * (1.0f - u * u) : 1.0f);
    }
    // Taking the minimum joins a round hole of radius 0.04 at the centre to the vents.
    vent = std::min(vent, r - 0.04f);
    const float open = coverage(vent, kTexel * 1.5f);
    // The last term browns the crust around the openings and fades out 0.05 units from their
    // edges.
    const float bake = 0.6f + 0.45f * fractalNoise(p * 3.0f, 65, 3) + 0.4f * (1.0f - smoothstep(0.0f, 0.05f, vent));
    Colour c = crust(p, bake) * (0.8f + 0.2f * smoothstep(0.0f, 0.02f, vent));
    c = mixColour(c, hexColour(0xFFF6E0), speckles(p * 70.0f, 66, 0.25f, 0.25f, 0.3f) * 0.8f);
    const Colour apple = mixColour(hexColour(0xF3D27A), hexColour(0xB8782C), fractalNoise(p * 30.0f, 67, 2)) *
                         (0.75f + 0.25f * smoothstep(-0.03f, 0.0f, -vent));
    return mixColour(c, apple, open);
}

// Smooth spiced custard, darker where it baked against the crust, with a swirl of cream.
Colour pumpkinTop(glm::vec2 p) {
    const float r = glm::length(p);
    if (r > kFillingRadius) {
        return rim(p);
    }
    Colour c = mixColour(hexColour(0xD06E22), hexColour(0xA64E16), smoothstep(0.5f, kFillingRadius, r));
    c *= 0.95f + 0.08f * fractalNoise(p * 6.0f, 68, 3);
    // Six lobes move the cream's edge between 0.23 and 0.27; a fractional count would leave a step
    // on the +x axis.
    const float cream = coverage(r - 0.25f - 0.02f * std::sin(turnAngle(p) * 6.0f), kTexel * 2.0f);
    // Adding radius to angle winds the bands into a single spiral arm, its turns about 0.114 units
    // (2 pi / 55) apart.
    const float swirl = 0.5f + 0.5f * std::sin(turnAngle(p) * 1.0f + r * 55.0f);
    // The swirl fades towards the centre, where its bands would pinch together.
    Colour whip = mixColour(hexColour(0xFFFBF2), hexColour(0xE8DCCB), swirl * smoothstep(0.02f, 0.25f, r));
    whip = mixColour(whip, hexColour(0x9A5A2A), speckles(p * 90.0f, 69, 0.3f, 0.3f, 0.4f) * 0.8f);
    return mixColour(c, whip, cream);
}

Colour underside(glm::vec2 local) { return crust(local, 0.45f); }

}  // namespace

FoodPainter piePainter(int variant) {
    FoodPainter painter;
    painter.underside = underside;
    switch (variant) {
    case 1:
        painter.top = [](glm::vec2 p) { return latticeTop(p, blueberry(p)); };
        break;
    case 2:
        painter.top = appleTop;
        break;
    case 3:
        painter.top = pumpkinTop;
        break;
    // Variant 0 and any unlisted value get the cherry filling.
    default:
        painter.top = [](glm::vec2 p) { return latticeTop(p, cherry(p)); };
        break;
    }
    return painter;
}

}  // namespace content
