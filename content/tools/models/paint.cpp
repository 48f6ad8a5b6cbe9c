/*
 * Computes colours, repeatable noise and shape coverage, and fills images by calling a shading
 * function at pixel centres. The noise rests on latticeHash, a pure function of cell and seed:
 * valueNoise blends it between cell corners, fractalNoise stacks valueNoise, and speckles takes
 * the place and size of its specks from it. Random stands apart and keeps state, so its results
 * depend on the order of calls.
 */
#include "content/tools/models/paint.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace content {

Colour hexColour(std::uint32_t rgb) {
    return Colour(static_cast<float>((rgb >> 16) & 0xffu), static_cast<float>((rgb >> 8) & 0xffu), static_cast<float>(rgb & 0xffu)) /
           255.0f;
}

Colour mixColour(Colour a, Colour b, float t) { return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f)); }

std::uint64_t Random::next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float Random::uniform(float low, float high) {
    const float unit = static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
    return low + (high - low) * unit;
}

// count must be positive: zero would divide by zero.
int Random::below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }

float latticeHash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

namespace {

// C++ remainders keep the sign of i, so negative ones are lifted by one period: i = -1 with period
// 4 gives 3.
int wrap(int i, int period) {
    if (period <= 0) {
        return i;
    }
    const int m = i % period;
    return m < 0 ? m + period : m;
}

}  // namespace

float valueNoise(glm::vec2 p, std::uint32_t seed, glm::ivec2 period) {
    const float fx = std::floor(p.x);
    const float fy = std::floor(p.y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = p.x - fx;
    const float ty = p.y - fy;
    // Quintic easing hides the lattice better than a cubic one.
    const float sx = tx * tx * tx * (tx * (tx * 6.0f - 15.0f) + 10.0f);
    const float sy = ty * ty * ty * (ty * (ty * 6.0f - 15.0f) + 10.0f);
    const int xa = wrap(x0, period.x);
    // The far corner is wrapped on its own, so with period 4 the cell at 3 blends back into column
    // 0.
    const int xb = wrap(x0 + 1, period.x);
    const int ya = wrap(y0, period.y);
    const int yb = wrap(y0 + 1, period.y);
    const float top = latticeHash(xa, ya, seed) + (latticeHash(xb, ya, seed) - latticeHash(xa, ya, seed)) * sx;
    const float bottom = latticeHash(xa, yb, seed) + (latticeHash(xb, yb, seed) - latticeHash(xa, yb, seed)) * sx;
    return top + (bottom - top) * sy;
}

// Dividing by the summed weights (1.75 for three octaves) keeps the range; octaves must be at
// least 1, or this is 0 / 0.
float fractalNoise(glm::vec2 p, std::uint32_t seed, int octaves, glm::ivec2 period) {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(p, seed + static_cast<std::uint32_t>(i) * 7919u, period) * weight;
        total += weight;
        // Turning each octave keeps their lattices from lining up, unless the noise must wrap.
        const bool wraps = period.x > 0 || period.y > 0;
        // Doubling p and period together keeps the repeat whole. The other branch turns by about
        // 37 degrees as it doubles, and its offset keeps the octaves from sharing an origin.
        p = wraps ? p * 2.0f : glm::vec2(1.6f * p.x - 1.2f * p.y, 1.2f * p.x + 1.6f * p.y) + 17.3f;
        period *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}

// Specks can reach out of their own cell, so the 3 by 3 neighbourhood is searched. That is enough
// while radius plus half of softness stays within one cell.
float speckles(glm::vec2 p, std::uint32_t seed, float density, float radius, float softness, glm::ivec2 period) {
    const glm::vec2 cell = glm::floor(p);
    float covered = 0.0f;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const glm::vec2 at = cell + glm::vec2(static_cast<float>(i), static_cast<float>(j));
            // Just the hash input is wrapped; the distance uses the unwrapped cell, so a speck met
            // across the seam stays next to p.
            const int x = wrap(static_cast<int>(at.x), period.x);
            const int y = wrap(static_cast<int>(at.y), period.y);
            if (latticeHash(x, y, seed) >= density) {
                continue;
            }
            const float size = radius * (0.5f + 0.5f * latticeHash(x, y, seed + 1u));
            const glm::vec2 centre = at + 0.5f + (glm::vec2(latticeHash(x, y, seed + 2u), latticeHash(x, y, seed + 3u)) - 0.5f);
            covered = std::max(covered, coverage(glm::length(p - centre) - size, softness));
        }
    }
    return covered;
}

// The edges must differ; edge0 above edge1 gives a falling curve.
float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A sample right on the outline gives 0.5; the ramp ends half of softness to either side, and
// softness must be above zero.
float coverage(float signedDistance, float softness) { return std::clamp(0.5f - signedDistance / softness, 0.0f, 1.0f); }

engine::Image paintImage(int width, int height, const std::function<glm::vec4(glm::vec2 uv)>& shade) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
            // Clamped first, since a value above 1 would wrap round in the byte: 1.01 rounds to
            // 258 and would be stored as 2.
            const glm::vec4 c = glm::clamp(shade(uv), glm::vec4(0.0f), glm::vec4(1.0f));
            std::uint8_t* p = image.pixel(x, y);
            for (int i = 0; i < 4; ++i) {
                p[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255.0f));
            }
        }
    }
    return image;
}

glm::vec4 opaque(Colour c) { return glm::vec4(c, 1.0f); }

}  // namespace content
