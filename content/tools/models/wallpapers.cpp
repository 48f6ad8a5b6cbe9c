#include "content/tools/models/wallpapers.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "content/tools/models/paint.h"

namespace content {
namespace {

// Every design is a function of a point in the unit tile; anything periodic over [0, 1)
// repeats seamlessly. One texel is the width of a soft edge.
constexpr float kTexel = 1.0f / kWallpaperSize;

// Offset from p to the nearest point of a lattice with `count` cells across the tile.
glm::vec2 toNearestCentre(glm::vec2 p, glm::vec2 count) {
    const glm::vec2 cell = p * count;
    return (cell - glm::floor(cell) - 0.5f) / count;
}

// A faint paper texture so flat colours do not look printed on plastic.
Colour paper(glm::vec2 p, Colour c) { return c * (0.97f + 0.05f * fractalNoise(p * 32.0f, 301, 3, {32, 32})); }

Colour candyStripes(glm::vec2 p) {
    const float x = p.x * 4.0f - std::floor(p.x * 4.0f);  // four stripes across the tile
    const auto band = [&](float from, float to) { return coverage(std::max(from - x, x - to) / 4.0f, kTexel * 1.2f); };
    Colour c = hexColour(0xFFF4F7);
    c = mixColour(c, hexColour(0xF8BBD0), band(0.04f, 0.5f));
    c = mixColour(c, hexColour(0xEC5F8E), band(0.66f, 0.7f));
    c = mixColour(c, hexColour(0xEC5F8E), band(0.76f, 0.8f));
    return paper(p, c);
}

Colour mintPolka(glm::vec2 p) {
    // Two interleaved grids of dots: rows of four, every other row shifted half a step.
    const float r = 0.045f;
    const float d1 = glm::length(toNearestCentre(p, {4.0f, 4.0f}));
    const float d2 = glm::length(toNearestCentre(p + glm::vec2(0.125f, 0.125f), {4.0f, 4.0f}));
    const float d = std::min(d1, d2) - r;
    Colour c = hexColour(0xAEDFD6);
    const float shadow = std::min(glm::length(toNearestCentre(p - glm::vec2(0.006f, -0.006f), {4.0f, 4.0f})),
                                  glm::length(toNearestCentre(p + glm::vec2(0.119f, 0.131f), {4.0f, 4.0f}))) -
                         r;
    c = mixColour(c, c * 0.85f, coverage(shadow, kTexel * 4.0f));
    return paper(p, mixColour(c, hexColour(0xFFFFFF), coverage(d, kTexel * 1.2f)));
}

Colour picnicGingham(glm::vec2 p) {
    const auto stripe = [](float s) {
        const float t = s * 8.0f - std::floor(s * 8.0f);
        return coverage(std::abs(t - 0.5f) / 8.0f - 0.25f / 8.0f, kTexel * 1.2f);
    };
    const float across = stripe(p.x);
    const float down = stripe(p.y);
    Colour c = hexColour(0xFFFDF8);
    c = mixColour(c, hexColour(0xF19A96), std::max(across, down));
    c = mixColour(c, hexColour(0xD8433B), across * down);
    // Woven threads show as fine lines inside the coloured bands.
    const float weave = 0.5f + 0.5f * std::sin((p.x + p.y) * glm::two_pi<float>() * 96.0f);
    return paper(p, c * (0.96f + 0.04f * weave));
}

Colour flower(glm::vec2 d, float size, Colour petals, Colour heart, Colour base) {
    const float r = glm::length(d) / size;
    const float a = std::atan2(d.y, d.x);
    const float petalEdge = 0.62f + 0.38f * std::abs(std::cos(a * 2.5f));
    Colour c = mixColour(base, petals * (0.88f + 0.12f * r), coverage((r - petalEdge) * size, kTexel * 1.2f));
    return mixColour(c, heart, coverage((r - 0.24f) * size, kTexel * 1.2f));
}

Colour lemonBlossom(glm::vec2 p) {
    Colour c = hexColour(0xFFF6D2);
    // Leaves first, flowers over them: three flowers per row, rows shifted like bricks.
    for (const glm::vec2 shift : {glm::vec2(0.0f), glm::vec2(1.0f / 6.0f, 1.0f / 6.0f)}) {
        const glm::vec2 d = toNearestCentre(p + shift, {3.0f, 3.0f});
        for (const float turn : {0.6f, 3.7f}) {
            const glm::vec2 axis(std::cos(turn), std::sin(turn));
            const glm::vec2 q(glm::dot(d, axis) - 0.075f, glm::dot(d, glm::vec2(-axis.y, axis.x)));
            const float u = q.x / 0.045f;
            const float leaf = std::abs(u) < 1.0f ? std::abs(q.y) - 0.02f * (1.0f - u * u) : 1.0f;
            c = mixColour(c, hexColour(0x8CC06A), coverage(leaf, kTexel * 1.2f));
        }
        c = flower(d, 0.06f, hexColour(0xFFFFFF), hexColour(0xF7C531), c);
    }
    return paper(p, c);
}

Colour peachScallops(glm::vec2 p) {
    // Rows of overlapping circles, each row drawn over the one above it; 4 per row, 8 rows.
    constexpr float kAcross = 4.0f;
    constexpr float kRows = 8.0f;
    const float radius = 0.5f / kAcross;
    Colour c = hexColour(0xFFD3C2);
    const float row0 = std::floor(p.y * kRows);
    for (int k = -2; k <= 1; ++k) {
        const float row = row0 + static_cast<float>(k);
        const float shift = std::fmod(std::abs(row), 2.0f) * 0.5f / kAcross;
        const glm::vec2 d(toNearestCentre(glm::vec2(p.x - shift, 0.0f), {kAcross, 1.0f}).x, p.y - (row + 0.5f) / kRows);
        const float dist = glm::length(d) - radius;
        if (d.y > 0.0f || dist > kTexel) {
            continue;
        }
        const float inside = coverage(dist, kTexel * 1.2f);
        Colour scale = mixColour(hexColour(0xFFE5D9), hexColour(0xFFC2AA), smoothstep(-radius, 0.0f, dist));
        scale = mixColour(scale, hexColour(0xF0805E), coverage(std::abs(dist + 0.006f) - 0.004f, kTexel * 1.2f));
        c = mixColour(c, scale, inside);
    }
    return paper(p, c);
}

Colour kitchenTiles(glm::vec2 p) {
    // Subway tiles, two across and eight down, every other row shifted by half a tile.
    const float row = std::floor(p.y * 8.0f);
    const float shift = std::fmod(row, 2.0f) * 0.25f;
    const glm::vec2 d = toNearestCentre(glm::vec2(p.x + shift, p.y), {2.0f, 8.0f});
    const glm::vec2 half(0.25f, 0.0625f);
    const glm::vec2 inset = half - glm::abs(d);  // distance to the tile's edge on each axis
    const float edge = std::min(inset.x, inset.y);
    const float grout = 0.006f;
    Colour tile = mixColour(hexColour(0xFAFAF7), hexColour(0xE9EEF0), smoothstep(0.0f, 1.0f, (d.y / half.y + 1.0f) * 0.5f));
    // A bevel: lit along the top edge, shaded along the bottom.
    tile = mixColour(tile, d.y < 0.0f ? hexColour(0xFFFFFF) : hexColour(0xD5DBDE), 1.0f - smoothstep(grout, grout + 0.012f, edge));
    const float tileTone = latticeHash(static_cast<int>(std::floor((p.x + shift) * 2.0f)) % 2, static_cast<int>(row), 311);
    tile *= 0.985f + 0.03f * tileTone;
    return paper(p, mixColour(hexColour(0xC4C6C3), tile, coverage(grout - edge, kTexel * 1.2f)));
}

Colour navyDiamonds(glm::vec2 p) {
    // Thin gold lines along both diagonals make diamonds, with a dot at each crossing.
    const auto line = [](float s) {
        const float t = s * 4.0f - std::floor(s * 4.0f);
        return std::min(t, 1.0f - t) / 4.0f;
    };
    const float d = std::min(line(p.x + p.y), line(p.x - p.y + 1.0f)) / std::sqrt(2.0f);
    Colour c = mixColour(hexColour(0x1C2C52), hexColour(0x162343), fractalNoise(p * 8.0f, 321, 2, {8, 8}));
    const Colour gold = hexColour(0xD9B655);
    c = mixColour(c, gold, coverage(d - 0.0035f, kTexel * 1.2f));
    // Crossings fall on two offset grids, and so do the middles of the diamonds.
    const float dot =
        std::min(glm::length(toNearestCentre(p, {4.0f, 4.0f})), glm::length(toNearestCentre(p + glm::vec2(0.125f), {4.0f, 4.0f})));
    c = mixColour(c, gold, coverage(dot - 0.014f, kTexel * 1.2f));
    const glm::vec2 m1 = glm::abs(toNearestCentre(p + glm::vec2(0.125f, 0.0f), {4.0f, 4.0f}));
    const glm::vec2 m2 = glm::abs(toNearestCentre(p + glm::vec2(0.0f, 0.125f), {4.0f, 4.0f}));
    const float middle = std::min(m1.x + m1.y, m2.x + m2.y);
    return paper(p, mixColour(c, hexColour(0x2F4A7E), coverage(middle - 0.05f, kTexel * 1.2f)));
}

float starDistance(glm::vec2 d, float size, float turn) {
    const float a = std::atan2(d.y, d.x) + turn;
    const float spike = 0.5f + 0.5f * std::cos(a * 5.0f);
    return glm::length(d) - size * (0.45f + 0.55f * spike * spike);
}

Colour midnightStars(glm::vec2 p) {
    Colour c = mixColour(hexColour(0x1E1650), hexColour(0x140F3A), fractalNoise(p * 4.0f, 331, 3, {4, 4}));
    // One star per cell of a 5 x 5 grid, jittered; neighbours are checked so stars near a cell
    // edge are not cut.
    const glm::vec2 cell = glm::floor(p * 5.0f);
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const glm::ivec2 id((static_cast<int>(cell.x) + i + 5) % 5, (static_cast<int>(cell.y) + j + 5) % 5);
            const glm::vec2 jitter(latticeHash(id.x, id.y, 332), latticeHash(id.x, id.y, 333));
            const glm::vec2 centre = (cell + glm::vec2(static_cast<float>(i), static_cast<float>(j)) + 0.2f + 0.6f * jitter) / 5.0f;
            const glm::vec2 d = p - centre;
            const float size = 0.018f + 0.014f * latticeHash(id.x, id.y, 334);
            const Colour tone = latticeHash(id.x, id.y, 335) > 0.5f ? hexColour(0xFFE08A) : hexColour(0xFFFFFF);
            c = mixColour(c, tone, coverage(starDistance(d, size, jitter.x * 6.0f), kTexel * 1.2f));
        }
    }
    // Tiny distant dots.
    const float speck = speckles(p * 64.0f, 336, 0.12f, 0.2f, 0.5f, {64, 64});
    return mixColour(c, hexColour(0xC9C3F0), speck * 0.8f);
}

Colour forestRings(glm::vec2 p) {
    // Interlocking rings: circles around the corners and the middle of each cell.
    const float radius = 0.125f;
    const float a = std::abs(glm::length(toNearestCentre(p, {4.0f, 4.0f})) - radius);
    const float b = std::abs(glm::length(toNearestCentre(p + glm::vec2(0.125f, 0.125f), {4.0f, 4.0f})) - radius);
    Colour c = mixColour(hexColour(0x1A3528), hexColour(0x132A1C), fractalNoise(p * 8.0f, 341, 2, {8, 8}));
    c = mixColour(c, hexColour(0xE9DFC4), coverage(std::min(a, b) - 0.0045f, kTexel * 1.2f));
    return paper(p, c);
}

Colour cocoaPlaid(glm::vec2 p) {
    const auto band = [](float s, float centre, float halfWidth) {
        const float t = s - std::floor(s);
        const float d = std::min({std::abs(t - centre), std::abs(t - centre + 1.0f), std::abs(t - centre - 1.0f)});
        return coverage(d - halfWidth, kTexel * 1.2f);
    };
    Colour c = hexColour(0x3B2620);
    const Colour caramel = hexColour(0x9A6A4A);
    c = mixColour(c, caramel, 0.5f * band(p.x * 2.0f, 0.25f, 0.12f) + 0.5f * band(p.y * 2.0f, 0.25f, 0.12f));
    c = mixColour(c, hexColour(0x5A3A2E), band(p.x * 2.0f, 0.75f, 0.05f) * 0.7f + band(p.y * 2.0f, 0.75f, 0.05f) * 0.7f);
    const Colour cream = hexColour(0xE8D5B5);
    c = mixColour(c, cream, std::max(band(p.x * 2.0f, 0.25f, 0.006f), band(p.y * 2.0f, 0.25f, 0.006f)) * 0.85f);
    const float weave = 0.5f + 0.5f * std::sin((p.x - p.y) * glm::two_pi<float>() * 128.0f);
    return paper(p, c * (0.94f + 0.06f * weave));
}

}  // namespace

engine::Image paintWallpaper(WallpaperDesign design) {
    const auto shade = [design](glm::vec2 p) -> Colour {
        switch (design) {
        case WallpaperDesign::CandyStripes:
            return candyStripes(p);
        case WallpaperDesign::MintPolka:
            return mintPolka(p);
        case WallpaperDesign::PicnicGingham:
            return picnicGingham(p);
        case WallpaperDesign::LemonBlossom:
            return lemonBlossom(p);
        case WallpaperDesign::PeachScallops:
            return peachScallops(p);
        case WallpaperDesign::KitchenTiles:
            return kitchenTiles(p);
        case WallpaperDesign::NavyDiamonds:
            return navyDiamonds(p);
        case WallpaperDesign::MidnightStars:
            return midnightStars(p);
        case WallpaperDesign::ForestRings:
            return forestRings(p);
        case WallpaperDesign::CocoaPlaid:
            return cocoaPlaid(p);
        }
        return Colour(1.0f);
    };
    return paintImage(kWallpaperSize, kWallpaperSize, [&](glm::vec2 uv) { return opaque(shade(uv)); });
}

}  // namespace content
