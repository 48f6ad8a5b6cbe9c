/*
 * Computes two particle textures on the CPU and records live particles as screen-facing quads in a
 * sprite batch. Both textures share one helper that walks the square and asks a formula for each
 * pixel's alpha. Drawing goes over the particles twice: first for the mean depth that places their
 * common layer, then to add the quads.
 */
#include "engine/render/particles/particle_sprites.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

// White pixels whose alpha is coverage(dx, dy), with dx and dy from -1 to 1 across the square.
template <typename Coverage>
std::vector<std::uint8_t> whitePixels(int side, Coverage coverage) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 255);
    const float half = static_cast<float>(side) * 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Sampled at pixel centres, which keeps the image symmetric: with side 4, x = 0 gives
            // (0.5 - 2) / 2 = -0.75 and x = 3 gives 0.75.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float alpha = std::clamp(coverage(dx, dy), 0.0f, 1.0f);
            pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return pixels;
}

}  // namespace

std::vector<std::uint8_t> softDotPixels(int side) {
    return whitePixels(side, [](float dx, float dy) {
        // Squaring the falloff brings the slope to zero at the rim, so no edge shows; halfway out,
        // alpha is 0.75 * 0.75 = 0.56.
        const float falloff = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
        return falloff * falloff;
    });
}

std::vector<std::uint8_t> sparklePixels(int side) {
    constexpr float kCore = 0.3f;       // radius of the bright middle
    constexpr float kRayWidth = 0.07f;  // half-thickness of a ray, where it is brightest
    return whitePixels(side, [](float dx, float dy) {
        const float r2 = (dx * dx + dy * dy) / (kCore * kCore);
        const float core = r2 < 1.0f ? (1.0f - r2) * (1.0f - r2) : 0.0f;
        const auto ray = [](float along, float across) {
            const float fade = std::max(0.0f, 1.0f - std::abs(along));
            return std::exp(-(across * across) / (kRayWidth * kRayWidth)) * fade * fade;
        };
        // The brightest part wins; a sum would flatten the middle, where core and both rays reach
        // 1.
        return std::max({core, ray(dx, dy), ray(dy, dx)});
    });
}

void drawParticles(SpriteBatch& batch, const Camera& camera, const Texture* dot, std::span<const Particle> particles) {
    const glm::vec3 forward = camera.forward();
    float depthSum = 0.0f;
    int shown = 0;
    for (const Particle& p : particles) {
        const float depth = glm::dot(p.position - camera.position, forward);
        if (depth > camera.nearClip) {
            depthSum += depth;
            ++shown;
        }
    }
    // Avoids dividing by zero below and recording an empty layer.
    if (shown == 0) return;

    batch.beginWorldLayer(camera.canvasToWorld(depthSum / static_cast<float>(shown)));
    // Pixels covered by one world unit at depth 1; farther away it shrinks as 1 / depth.
    const float pixelsPerUnit = static_cast<float>(camera.viewport.height) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    for (const Particle& p : particles) {
        const glm::vec3 screen = camera.worldToScreenPoint(p.position);
        // Written as a negated test so that a NaN depth is skipped too.
        if (!(screen.z > camera.nearClip)) continue;
        // With a 90 degree view 1000 pixels high, pixelsPerUnit is 500; size 0.2 at depth 10 gives
        // a half of 5, a quad 10 pixels wide.
        const float half = 0.5f * p.size * pixelsPerUnit / screen.z;
        batch.drawRect(dot, {screen.x - half, screen.y - half, 2.0f * half, 2.0f * half}, {0.0f, 0.0f, 1.0f, 1.0f}, p.colour);
    }
}

}  // namespace engine
