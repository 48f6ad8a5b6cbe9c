// Pancakes: golden tops browned in lacy patches, paler batter at the rim, and toppings.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "content/tools/models/food_paint.h"

namespace content {
namespace {

Colour cooked(glm::vec2 p, std::uint32_t seed) {
    Colour c = mixColour(hexColour(0xDFA048), hexColour(0xC47C2E), fractalNoise(p * 2.5f, seed, 3));
    c = mixColour(c, hexColour(0xA05E22), smoothstep(0.56f, 0.72f, fractalNoise(p * 6.0f + 3.1f, seed + 1, 4)) * 0.7f);
    c = mixColour(c, hexColour(0x80461A), speckles(p * 38.0f, seed + 2, 0.3f, 0.3f, 0.15f) * 0.55f);
    return c;
}

Colour pancakeTop(glm::vec2 p) {
    const float r = glm::length(p);
    const Colour batter = mixColour(hexColour(0xF5DA9E), hexColour(0xEBC277), valueNoise(p * 9.0f, 5));
    const float edge = smoothstep(0.68f, 0.86f, r + 0.05f * (valueNoise(p * 5.0f, 6) - 0.5f));
    return mixColour(cooked(p, 1), batter, edge);
}

// Butter melting out from under the pat.
Colour withMeltedButter(glm::vec2 p, Colour base) {
    const glm::vec2 d = p - glm::vec2(0.05f, 0.03f);
    const float reach = 0.33f + 0.08f * (valueNoise({turnAngle(d) / glm::two_pi<float>() * 6.0f, 0.5f}, 71, {6, 0}) - 0.5f);
    const float pool = coverage(glm::length(d) - reach, kTexel * 3.0f);
    const float shine = smoothstep(0.6f, 0.9f, valueNoise(p * 11.0f, 72)) * pool;
    Colour c = mixColour(base, hexColour(0xF2C75A), pool * 0.6f);
    return mixColour(c, hexColour(0xFFF0B8), shine * 0.5f);
}

Colour butterPat(glm::vec2 local) {
    const float edge = std::max(std::abs(local.x), std::abs(local.y));
    return mixColour(hexColour(0xFFF1AE), hexColour(0xF7D976), smoothstep(0.5f, 1.0f, edge));
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// Union of two distances with a rounded join, as liquid runs together.
float smoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

// A pool of maple syrup on top that runs out in rounded tongues, some of them over the rim
// and down the side (the side samples the rim of the top view).
Colour withSyrup(glm::vec2 p, Colour base) {
    const float a = turnAngle(p);
    float d = glm::length(p) - (0.58f + 0.14f * (valueNoise({a / glm::two_pi<float>() * 7.0f, 0.5f}, 81, {7, 0}) - 0.5f));
    constexpr int kDrips = 4;
    for (int k = 0; k < kDrips; ++k) {
        const float at = glm::two_pi<float>() * (static_cast<float>(k) + 0.8f * latticeHash(k, 1, 82)) / kDrips;
        const glm::vec2 out(std::cos(at), std::sin(at));
        const float reach = 0.8f + 0.3f * latticeHash(k, 3, 82);
        const float width = 0.07f + 0.04f * latticeHash(k, 2, 82);
        d = smoothUnion(d, segmentDistance(p, out * 0.45f, out * reach) - width, 0.12f);
    }
    const float syrup = coverage(d, kTexel * 1.5f);
    Colour c = mixColour(hexColour(0xC7731F), hexColour(0x8E400D), smoothstep(0.0f, 0.14f, -d));
    // A soft shadow just outside the syrup and a bright glint along its upper-left edge.
    const Colour shaded = mixColour(base, base * 0.82f, (1.0f - smoothstep(0.0f, 0.03f, d)) * 0.8f);
    const float glint = coverage(std::abs(d + 0.035f) - 0.012f, kTexel * 3.0f) *
                        smoothstep(0.2f, 0.9f, glm::dot(glm::normalize(p + glm::vec2(1e-4f)), glm::vec2(-0.7f, 0.7f)));
    c = mixColour(c, hexColour(0xFFE0A8), glint * 0.7f);
    return mixColour(shaded, c, syrup * 0.95f);
}

Colour withBlueberries(glm::vec2 p, Colour base) {
    // Bursting with them: plenty of plump berries, so the pancake reads as blueberry at a glance.
    static const std::vector<Spot> berries = scatterSpots(91, 19, 0.76f, 0.06f, 0.08f, 0.05f);
    Colour c = base;
    for (const Spot& b : berries) {
        const float dist = glm::distance(p, b.centre);
        // Juice stains the batter around each berry.
        c = mixColour(c, hexColour(0x8A4E68), (1.0f - smoothstep(b.radius, b.radius * 1.9f, dist)) * 0.55f);
    }
    for (const Spot& b : berries) {
        const glm::vec2 d = (p - b.centre) / b.radius;
        const float inside = coverage(glm::length(d) - 1.0f, kTexel / b.radius * 1.5f);
        Colour berry = mixColour(hexColour(0x4A3C86), hexColour(0x1E1838), smoothstep(-0.6f, 1.0f, d.x - d.y));
        berry = mixColour(berry, hexColour(0xB5B0E0), (1.0f - smoothstep(0.0f, 0.35f, glm::length(d - glm::vec2(-0.35f, 0.35f)))) * 0.8f);
        c = mixColour(c, berry, inside);
    }
    return c;
}

Colour underside(glm::vec2 local) { return mixColour(cooked(local * 0.8f, 7), hexColour(0xB8732C), 0.25f); }

}  // namespace

FoodPainter pancakePainter(int variant) {
    FoodPainter painter;
    painter.underside = underside;
    switch (variant) {
    case 1:
        painter.top = [](glm::vec2 p) { return withMeltedButter(p, pancakeTop(p)); };
        painter.butter = butterPat;
        break;
    case 2:
        painter.top = [](glm::vec2 p) { return withSyrup(p, pancakeTop(p)); };
        break;
    case 3:
        painter.top = [](glm::vec2 p) { return withBlueberries(p, pancakeTop(p)); };
        break;
    default:
        painter.top = pancakeTop;
        break;
    }
    return painter;
}

}  // namespace content
