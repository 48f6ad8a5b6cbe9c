// Waffles: toasted ridges, paler pockets shaded towards their walls, and toppings.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/tools/models/food_paint.h"

namespace content {
namespace {

constexpr float kHalf = 0.84f;
constexpr float kCell = 0.3f;

struct Batter {
    Colour pocket;
    Colour ridge;
};

Colour waffleBase(glm::vec2 p, const Batter& batter) {
    const float pocket = wafflePocket(p);
    // Pocket floors darken towards their walls, as the light cannot reach in there.
    float open = 0.0f;
    // Four probes 0.04 away measure how much pocket surrounds the point. Where pocket values are 0
    // or 1, a floor point with one probe on a ridge gets 0.75, which dims it to 0.95; with all
    // four in the pocket it stays at 1.
    for (const glm::vec2 o : {glm::vec2(0.04f, 0.0f), glm::vec2(-0.04f, 0.0f), glm::vec2(0.0f, 0.04f), glm::vec2(0.0f, -0.04f)}) {
        open += wafflePocket(p + o) * 0.25f;
    }
    Colour c = mixColour(batter.ridge, batter.pocket, pocket);
    // Ridge points skip the shading, since their low count would darken the tops as well.
    c *= 0.8f + 0.2f * (pocket > 0.5f ? open : 1.0f);
    c *= 0.93f + 0.12f * fractalNoise(p * 7.0f, 101, 3);
    // The outer border browns most.
    const float border = smoothstep(0.74f, kHalf, std::max(std::abs(p.x), std::abs(p.y)));
    return mixColour(c, batter.ridge * 0.85f, border * 0.6f);
}

const Batter kGolden{hexColour(0xEDB964), hexColour(0xC07E30)};
const Batter kCocoa{hexColour(0x8A5230), hexColour(0x5C301A)};

Colour powderedSugar(glm::vec2 p, Colour base) {
    const float density = 1.0f - smoothstep(0.2f, 0.75f, glm::length(p));
    const float grain = speckles(p * 80.0f, 102, 0.15f + 0.6f * density, 0.35f, 0.5f);
    return mixColour(base, hexColour(0xFFFDF8), grain * density);
}

// Three glossy strands of chocolate sauce trailed across the waffle.
Colour chocolateDrizzle(glm::vec2 p, Colour base) {
    // A pure rotation, since the squares of 0.8 and 0.6 sum to 1; strand spacing and width keep
    // their scale.
    const glm::vec2 q(0.8f * p.x + 0.6f * p.y, -0.6f * p.x + 0.8f * p.y);
    float d = 10.0f;
    for (int k = -1; k <= 1; ++k) {
        const float line = q.y - (0.36f * static_cast<float>(k) + 0.07f * std::sin(q.x * 8.0f + static_cast<float>(k) * 2.0f));
        d = std::min(d, std::abs(line));
    }
    const float width = 0.028f;
    const float sauce = coverage(d - width, kTexel * 1.5f);
    const Colour c = mixColour(hexColour(0x2A130A), hexColour(0x7A4326), 1.0f - smoothstep(0.0f, width * 0.6f, d));
    return mixColour(base, c, sauce);
}

// Strawberry halves in some pockets and a dollop of cream in the middle one.
Colour strawberries(glm::vec2 p, Colour base) {
    // A bare cast would round towards zero: p.x = -0.9 gives -0.4, which truncation would put in
    // cell 0, while floor gives -1 and the check below rejects it.
    const glm::ivec2 cell(static_cast<int>(std::floor((p.x + 0.78f) / kCell)), static_cast<int>(std::floor((p.y + 0.78f) / kCell)));
    if (cell.x < 0 || cell.y < 0 || cell.x > 4 || cell.y > 4) {
        return base;
    }
    const glm::vec2 centre(-0.6f + kCell * static_cast<float>(cell.x), -0.6f + kCell * static_cast<float>(cell.y));
    const glm::vec2 d = p - centre;
    if (cell.x == 2 && cell.y == 2) {
        const float r = glm::length(d);
        // A full turn adds one whole sine period, so the spiral has no break where the angle
        // wraps.
        const float swirl = 0.5f + 0.5f * std::sin(turnAngle(d) + r * 70.0f);
        const Colour cream = mixColour(hexColour(0xFFFCF5), hexColour(0xE9E0D2), swirl * smoothstep(0.02f, 0.14f, r));
        return mixColour(base, cream, coverage(r - 0.14f, kTexel * 1.5f));
    }
    if (latticeHash(cell.x, cell.y, 103) > 0.55f) {
        return base;
    }
    // A heart-shaped slice: wide at the top, pointed at the bottom.
    const float turn = latticeHash(cell.x, cell.y, 104) * 6.2832f;
    // The turn has its own hash seed; reusing the value that picked the pocket would limit it to
    // the first 0.55 of a circle.
    const glm::vec2 q(std::cos(turn) * d.x + std::sin(turn) * d.y, -std::sin(turn) * d.x + std::cos(turn) * d.y);
    // The ellipse closes at q.y = -0.09, which makes the point, and the second term adds up to
    // 0.03 to broaden the top. The clamp keeps the root's input from going negative outside the
    // ellipse.
    const float width = 0.085f * std::sqrt(std::clamp(1.0f - (q.y - 0.02f) * (q.y - 0.02f) / 0.0121f, 0.0f, 1.0f)) +
                        0.03f * std::clamp(q.y / 0.1f, 0.0f, 1.0f);
    // The second factor limits q.y to -0.09..0.11; without it the zero width past the point would
    // leave a thin line along the axis.
    const float slice = coverage(std::abs(q.x) - width, kTexel * 1.5f) * coverage(std::abs(q.y - 0.01f) - 0.1f, kTexel * 1.5f);
    Colour berry = mixColour(hexColour(0xF28C94), hexColour(0xCC1F35), smoothstep(0.0f, 0.07f, std::abs(q.x) + std::abs(q.y) * 0.5f));
    const float seeds = speckles(q * 90.0f, 105, 0.5f, 0.25f, 0.4f) * smoothstep(0.04f, 0.08f, glm::length(q));
    berry = mixColour(berry, hexColour(0xF5D76E), seeds);
    return mixColour(base, berry, slice);
}

// For local coordinates within -1..1 the scaled point stays below 0.74, so the browned border does
// not show underneath.
Colour underside(glm::vec2 local) { return waffleBase(local * 0.7f, kGolden); }
Colour cocoaUnderside(glm::vec2 local) { return waffleBase(local * 0.7f, kCocoa); }

}  // namespace

FoodPainter wafflePainter(int variant) {
    FoodPainter painter;
    painter.underside = underside;
    switch (variant) {
    case 1:
        painter.top = [](glm::vec2 p) { return chocolateDrizzle(p, waffleBase(p, kCocoa)); };
        painter.underside = cocoaUnderside;
        break;
    case 2:
        // Sugar goes on last, so it dusts the berries and cream as well as the batter.
        painter.top = [](glm::vec2 p) { return powderedSugar(p, strawberries(p, waffleBase(p, kGolden))); };
        break;
    default:
        painter.top = [](glm::vec2 p) { return powderedSugar(p, waffleBase(p, kGolden)); };
        break;
    }
    return painter;
}

}  // namespace content
