/*
 * Draws the menu's icons and the coin picture pixel by pixel, from formulas instead of image
 * assets. Each picture is a function that combines circles and rounded boxes into one signed
 * distance: `min` joins shapes, `max` intersects them, and `max` with a negated distance cuts one
 * out. `draw` samples that function over the square and turns the distance into alpha. Nothing is
 * cached, so each call paints its sprites anew.
 */
#include "content/scenes/menu_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace content {
namespace {

using glm::vec2;
constexpr int kSize = 128;

// Signed distances in sprite pixels: negative inside.
float circle(vec2 p, vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// `half` includes the rounding, so the corners curve inward and the box keeps its stated extent
// while `radius` is no more than the smaller half side.
float box(vec2 p, vec2 centre, vec2 half, float radius) {
    const vec2 q = glm::abs(p - centre) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

vec2 rotated(vec2 p, vec2 centre, float radians) {
    const vec2 d = p - centre;
    const float c = std::cos(radians), s = std::sin(radians);
    return centre + vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

// Paints every pixel with the colour the shape function gives for its centre; the function
// returns a distance and the colour inside it.
using Paint = std::function<float(vec2 p, glm::vec4& colour)>;

std::shared_ptr<engine::Sprite> draw(const Paint& paint) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4), 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Stays white unless the shape sets it.
            glm::vec4 colour{1.0f};
            const float d = paint(vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), colour);
            // Softens the edge over one pixel: d = -0.5 or less is opaque, 0 gives half, 0.5 or
            // more is clear.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f) * colour.a;
            std::uint8_t* px = &rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
            for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(std::lround(colour[c] * 255.0f));
            px[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    return engine::Sprite::fromPixels(kSize, kSize, std::move(rgba));
}

const vec2 kCentre{64.0f, 64.0f};

float gear(vec2 p, glm::vec4&) {
    float d = circle(p, kCentre, 36.0f);
    for (int i = 0; i < 8; ++i) {
        // Turning the sample point lets one upright tooth serve all eight places, 45 degrees
        // apart.
        const vec2 q = rotated(p, kCentre, static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f);
        // The tooth spans y 10 to 34 and the disc starts at 28, so they overlap without a seam.
        d = std::min(d, box(q, kCentre + vec2(0.0f, -42.0f), vec2(9.0f, 12.0f), 3.0f));
    }
    return std::max(d, -circle(p, kCentre, 15.0f));
}

// Rows run top to bottom: the handle arcs over the bag's top edge.
float bag(vec2 p, glm::vec4&) {
    const float body = box(p, {64.0f, 78.0f}, {38.0f, 34.0f}, 10.0f);
    const float ring = std::abs(circle(p, {64.0f, 44.0f}, 20.0f)) - 6.0f;
    // Keeps the ring only above y = 46, two pixels inside the body, whose top is at 44.
    const float handle = std::max(ring, p.y - 46.0f);
    return std::min(body, handle);
}

float chart(vec2 p, glm::vec4&) {
    float d = box(p, {64.0f, 112.0f}, {50.0f, 5.0f}, 3.0f);
    const float heights[] = {30.0f, 52.0f, 76.0f};
    for (int i = 0; i < 3; ++i) {
        const float h = heights[i];
        // Bars share a foot at y = 104, three pixels above the base line; height 30 starts at 74.
        d = std::min(d, box(p, {32.0f + 32.0f * static_cast<float>(i), 104.0f - h / 2.0f}, {11.0f, h / 2.0f}, 4.0f));
    }
    return d;
}

float coin(vec2 p, glm::vec4& colour) {
    const float outer = circle(p, kCentre, 60.0f);
    const float r = glm::length(p - kCentre);
    // From 1 towards the upper left to -1 opposite; the tiny offset avoids normalising a zero
    // vector at the centre.
    const float shine = glm::dot(glm::normalize(p - kCentre + vec2(0.001f)), glm::normalize(vec2(-1.0f, -1.0f)));
    if (r > 50.0f) colour = {0.91f, 0.64f, 0.18f, 1.0f};                        // the rim
    else if (std::abs(r - 40.0f) < 3.0f) colour = {0.95f, 0.71f, 0.22f, 1.0f};  // the inner ring
    else colour = glm::mix(glm::vec4(1.0f, 0.79f, 0.29f, 1.0f), glm::vec4(1.0f, 0.9f, 0.55f, 1.0f), std::max(shine, 0.0f) * 0.6f);
    return outer;
}

}  // namespace

std::vector<std::shared_ptr<engine::Sprite>> topBarIcons() {
    // Slots other than the three set below stay null.
    std::vector<std::shared_ptr<engine::Sprite>> icons(13);
    icons[6] = draw(gear);
    icons[7] = draw(bag);
    icons[12] = draw(chart);
    return icons;
}

std::shared_ptr<engine::Sprite> coinPicture() { return draw(coin); }

}  // namespace content
