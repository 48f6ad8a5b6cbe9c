// Pizzas: a blistered golden crust around tomato sauce, melted cheese and toppings.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "content/tools/models/food_paint.h"

namespace content {
namespace {

// Margherita and veggie return the bare base past this radius, so topping outlines that stray over
// the crust are clipped there. Pepperoni does not use it.
constexpr float kToppingRadius = 0.8f;

Colour crust(glm::vec2 p) {
    const float r = glm::length(p);
    // Height across the rim: 1 at r = 0.9, falling in a straight line to 0 at 0.8 and 1.0, so r =
    // 0.85 gives 0.5.
    const float crest = 1.0f - std::min(std::abs(r - 0.9f) / 0.1f, 1.0f);
    Colour c = mixColour(hexColour(0xEDC27A), hexColour(0xCC8B3E), crest * 0.8f + 0.2f * fractalNoise(p * 5.0f, 111, 3));
    // Leopard spots from the oven floor.
    const float spots = std::max(speckles(p * 12.0f, 112, 0.12f, 0.45f, 0.2f), speckles(p * 29.0f, 114, 0.1f, 0.35f, 0.3f)) *
                        smoothstep(0.35f, 0.6f, fractalNoise(p * 4.0f, 116, 2));
    // Scaling by the crest confines the char to the raised rim, so none appears at r = 0.8 or
    // less.
    c = mixColour(c, hexColour(0x4E2A12), spots * 0.85f * crest);
    return mixColour(c, hexColour(0xF6E6C6), speckles(p * 60.0f, 113, 0.2f, 0.3f, 0.25f) * 0.4f);
}

Colour sauce(glm::vec2 p) {
    Colour c = mixColour(hexColour(0xC0361E), hexColour(0x8E2212), fractalNoise(p * 9.0f, 114, 3));
    // Flecks of dried herbs.
    return mixColour(c, hexColour(0x3B4A1C), speckles(p * 70.0f, 115, 0.15f, 0.3f, 0.3f) * 0.8f);
}

Colour cheese(glm::vec2 p) {
    Colour c = mixColour(hexColour(0xF8DB86), hexColour(0xF0C25E), fractalNoise(p * 6.0f, 116, 3));
    const float bubbles = smoothstep(0.74f, 0.84f, fractalNoise(p * 13.0f, 117, 2));
    c = mixColour(c, hexColour(0xD08F3A), bubbles * 0.75f);
    return mixColour(c, hexColour(0xFFF3CC), smoothstep(0.62f, 0.75f, fractalNoise(p * 12.0f, 118, 2)) * 0.35f);
}

// Cheese melts into irregular pools that thin out towards the crust.
float cheeseCover(glm::vec2 p, float amount) {
    const float r = glm::length(p);
    // The amount shifts how much noise is needed for cheese. With 0.25, noise of 0.25 already
    // gives full cover near the centre, but past r = 0.76 the 0.5 penalty raises that to 0.75.
    // With margherita's -0.4 even the centre needs 0.9.
    const float n = fractalNoise(p * 3.5f, 119, 3) + amount - 0.5f * smoothstep(0.55f, 0.76f, r);
    return smoothstep(0.45f, 0.5f, n);
}

// Sauce and cheese inside, crust outside, with a soft line where the sauce stops.
Colour pizzaBase(glm::vec2 p, float cheeseAmount) {
    const float r = glm::length(p);
    const Colour inside = mixColour(sauce(p), cheese(p), cheeseCover(p, cheeseAmount));
    // The angle is scaled to 19 noise units per turn, the same 19 passed as the last argument, so
    // change both together. For noise from 0 to 1 the edge wanders between 0.76 and 0.78.
    const float edge = 0.77f + 0.02f * (valueNoise({turnAngle(p) / glm::two_pi<float>() * 19.0f, 0.5f}, 120, {19, 0}) - 0.5f);
    return mixColour(inside, crust(p), smoothstep(edge - 0.01f, edge + 0.02f, r));
}

Colour basilLeaf(const Spot& leaf, glm::vec2 p, Colour base) {
    const glm::vec2 d = p - leaf.centre;
    const glm::vec2 q(std::cos(leaf.turn) * d.x + std::sin(leaf.turn) * d.y, -std::sin(leaf.turn) * d.x + std::cos(leaf.turn) * d.y);
    const float u = q.x / leaf.radius;
    // In the leaf's own frame q.x runs from tip to tip and q.y across. The outline is a parabola:
    // for a radius of 0.1 the half width is 0.05 in the middle, 0.0375 halfway out and 0 at the
    // tips.
    const float halfWidth = 0.5f * leaf.radius * std::max(0.0f, 1.0f - u * u);
    // Past the tips the half width is 0, so points on the extended midline would measure 0 and
    // count as outline; the fixed 1 keeps them well outside.
    const float dist = std::abs(u) < 1.0f ? std::abs(q.y) - halfWidth : 1.0f;
    Colour green = mixColour(hexColour(0x4F9A3C), hexColour(0x245E1E), smoothstep(-0.5f, 1.0f, q.y / std::max(halfWidth, 1e-4f)));
    green = mixColour(green, hexColour(0x7CC460), (1.0f - smoothstep(0.0f, 0.006f, std::abs(q.y))) * 0.7f);
    return mixColour(base, green, coverage(dist, kTexel * 1.5f));
}

Colour margherita(glm::vec2 p) {
    // Static, so the scatter is worked out once, on the first call, and later points are tested
    // against the same spots.
    static const std::vector<Spot> mozzarella = scatterSpots(121, 9, 0.68f, 0.1f, 0.15f, 0.04f);
    static const std::vector<Spot> basil = scatterSpots(122, 5, 0.62f, 0.08f, 0.1f, 0.1f);
    Colour c = pizzaBase(p, -0.4f);
    if (glm::length(p) > kToppingRadius) {
        return c;
    }
    for (const Spot& m : mozzarella) {
        const float d = wobblySpotDistance(m, p, 0.35f, 123);
        Colour white = mixColour(hexColour(0xFFF8E6), hexColour(0xF0DDB4), smoothstep(-m.radius, 0.0f, d));
        white = mixColour(white, hexColour(0xD9A65A), smoothstep(0.62f, 0.75f, fractalNoise(p * 15.0f, 124, 2)) * 0.6f);
        c = mixColour(c, white, coverage(d, kTexel * 2.0f));
    }
    for (const Spot& leaf : basil) {
        c = basilLeaf(leaf, p, c);
    }
    return c;
}

Colour pepperoni(glm::vec2 p) {
    static const std::vector<Spot> slices = scatterSpots(131, 12, 0.7f, 0.105f, 0.125f, 0.03f);
    Colour c = pizzaBase(p, 0.25f);
    for (const Spot& s : slices) {
        const float d = wobblySpotDistance(s, p, 0.08f, 132);
        const float rim = smoothstep(-0.03f, 0.0f, d);
        Colour meat = mixColour(hexColour(0xB8381F), hexColour(0x9A2A16), fractalNoise(p * 25.0f, 133, 2));
        meat = mixColour(meat, hexColour(0xE08A6A), speckles(p * 45.0f, 134, 0.35f, 0.3f, 0.3f) * 0.7f);
        meat = mixColour(meat, hexColour(0x5E160C), rim * 0.8f);
        // A shadow of crisped cheese just around each slice.
        c = mixColour(c, c * 0.75f, (1.0f - smoothstep(0.0f, 0.025f, d)) * 0.8f);
        // The slice is laid over its shadow, whose weight is full wherever d is 0 or less; the
        // other order would darken the meat.
        c = mixColour(c, meat, coverage(d, kTexel * 1.5f));
    }
    return c;
}

Colour veggie(glm::vec2 p) {
    static const std::vector<Spot> peppers = scatterSpots(141, 6, 0.68f, 0.08f, 0.1f, 0.05f);
    static const std::vector<Spot> olives = scatterSpots(142, 10, 0.7f, 0.035f, 0.04f, 0.08f);
    static const std::vector<Spot> mushrooms = scatterSpots(143, 6, 0.66f, 0.07f, 0.08f, 0.06f);
    Colour c = pizzaBase(p, 0.3f);
    if (glm::length(p) > kToppingRadius) {
        return c;
    }
    for (const Spot& m : mushrooms) {
        // A slice through cap and stem: a dome on a short stalk.
        const glm::vec2 d = p - m.centre;
        const glm::vec2 q(std::cos(m.turn) * d.x + std::sin(m.turn) * d.y, -std::sin(m.turn) * d.x + std::cos(m.turn) * d.y);
        // Each max intersects shapes and the min below joins them: a half disc above q.y = 0 and a
        // stalk under it. For a radius of 0.08 the stalk is 0.048 wide and 0.056 long.
        const float cap = std::max(glm::length(q) - m.radius, -q.y);
        const float stem = std::max(std::abs(q.x) - m.radius * 0.3f, std::max(q.y, -q.y - m.radius * 0.7f));
        const float shape = std::min(cap, stem);
        const Colour flesh = mixColour(hexColour(0xE8D8B8), hexColour(0x8A6440), smoothstep(-0.012f, 0.0f, shape));
        c = mixColour(c, flesh, coverage(shape, kTexel * 1.5f));
    }
    for (const Spot& pepper : peppers) {
        // Taking the absolute distance turns the filled spot into a band 0.028 wide, centred on
        // its outline.
        const float ring = std::abs(wobblySpotDistance(pepper, p, 0.2f, 144)) - 0.014f;
        const glm::vec2 d = p - pepper.centre;
        // A cosine compares directions without a jump where the angle wraps. Above 0.7 means
        // within about 46 degrees of the turn, so roughly a quarter is left open.
        const bool broken = std::cos(turnAngle(d) - pepper.turn) > 0.7f;  // a piece of the ring is missing
        const Colour green = mixColour(hexColour(0x57B04A), hexColour(0x2E7A2A), valueNoise(p * 40.0f, 145));
        c = mixColour(c, green, broken ? 0.0f : coverage(ring, kTexel * 1.5f));
    }
    for (const Spot& olive : olives) {
        // A band from 0.35 to 1.05 of the radius: for 0.04, a hole of radius 0.014 inside an outer
        // radius of 0.042.
        const float ring = std::abs(glm::distance(p, olive.centre) - olive.radius * 0.7f) - olive.radius * 0.35f;
        c = mixColour(c, mixColour(hexColour(0x2A2626), hexColour(0x5A5250), 0.3f), coverage(ring, kTexel * 1.5f));
    }
    return c;
}

Colour underside(glm::vec2 local) {
    const Colour c = mixColour(hexColour(0xE2B877), hexColour(0xC99550), fractalNoise(local * 4.0f, 146, 3));
    return mixColour(c, hexColour(0x5A3418), speckles(local * 30.0f, 147, 0.3f, 0.25f, 0.3f) * 0.6f);
}

}  // namespace

// Any variant other than 1 or 2, negative ones included, gives margherita.
FoodPainter pizzaPainter(int variant) {
    FoodPainter painter;
    painter.underside = underside;
    switch (variant) {
    case 1:
        painter.top = pepperoni;
        break;
    case 2:
        painter.top = veggie;
        break;
    default:
        painter.top = margherita;
        break;
    }
    return painter;
}

}  // namespace content
