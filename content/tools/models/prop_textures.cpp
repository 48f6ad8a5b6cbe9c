/*
 * Paints four pictures by handing paintImage a function of the texture coordinate. The plate and
 * stand functions turn the coordinate back into a model point, undoing the top-down mapping in
 * prop_models.cpp, so their radii are in model units and must follow the profiles there. The wood
 * picture repeats on both axes, which rests on noise periods that equal its coordinate scales. The
 * crown picture is split into an engraved band and a strip of flat colour patches.
 */
#include "content/tools/models/prop_textures.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/tools/models/crown_layout.h"
#include "content/tools/models/paint.h"
#include "content/tools/models/prop_models.h"

namespace content {
namespace {

// Top-view pictures: the point (x, z) in model units at a texture coordinate.
glm::vec2 topViewPoint(glm::vec2 uv, float half) { return {(uv.x - 0.5f) * 2.0f * half, (0.5f - uv.y) * 2.0f * half}; }

}  // namespace

engine::Image paintPlateTexture() {
    constexpr int kSize = 512;
    const float texel = 2.0f * kPlateTextureHalf / kSize;
    return paintImage(kSize, kSize, [texel](glm::vec2 uv) {
        const glm::vec2 p = topViewPoint(uv, kPlateTextureHalf);
        const float r = glm::length(p);
        Colour c = mixColour(hexColour(0xFBFBF8), hexColour(0xEEEEEA), smoothstep(0.9f, 1.1f, r) * 0.5f);
        // The larger difference is the signed distance to the ring: r = 1.30 in 1.28..1.34 gives
        // max(-0.02, -0.04) = -0.02, which is inside.
        const auto band = [&](float from, float to) { return coverage(std::max(from - r, r - to), texel * 1.5f); };
        const Colour blue = hexColour(0x3C6FA8);
        c = mixColour(c, blue, band(1.28f, 1.34f));
        c = mixColour(c, blue, band(1.22f, 1.235f));
        // A ring of small dots between the lines.
        const float angle = std::atan2(p.y, p.x);
        const float step = 6.2831853f / 48.0f;
        // Rounding the angle to a multiple of 7.5 degrees finds the closest of the 48 dots, so one
        // distance test serves the whole ring.
        const float nearest = std::round(angle / step) * step;
        const glm::vec2 dot = 1.175f * glm::vec2(std::cos(nearest), std::sin(nearest));
        c = mixColour(c, blue, coverage(glm::distance(p, dot) - 0.018f, texel * 1.5f));
        c = mixColour(c, hexColour(0xC9A24A), band(1.41f, 1.435f));
        return opaque(c * (0.985f + 0.015f * valueNoise(p * 20.0f, 201)));
    });
}

engine::Image paintTableWood() {
    constexpr int kSize = 512;
    constexpr int kPlanks = 4;
    return paintImage(kSize, kSize, [](glm::vec2 uv) {
        const float plankF = std::floor(uv.y * kPlanks);
        const int plank = static_cast<int>(plankF);
        const float across = uv.y * kPlanks - plankF;  // 0..1 over the plank's width
        // Each plank has one end joint and its own shade; everything wraps at the tile's edges.
        const float joint = latticeHash(plank, 0, 211);
        // Taking the fractional part lets the plank run on across the tile's edge: joint 0.7 and
        // uv.x 0.1 give 0.4.
        const float along = uv.x - joint - std::floor(uv.x - joint);  // 0..1 from the joint
        const float shade = latticeHash(plank, 1, 211);
        const glm::vec2 grainAt(uv.x * 4.0f, uv.y * 4.0f);
        // The period equals the span of grainAt, 0..4 on each axis; change both together or the
        // tile shows a seam. A seed per plank breaks the grain between planks, where the dark
        // seams cover the jump.
        const float warp = fractalNoise(grainAt, 212 + static_cast<std::uint32_t>(plank), 3, {4, 4});
        const float rings = 0.5f + 0.5f * std::sin((across * 7.0f + warp * 1.6f + shade * 3.0f) * 6.2831853f);
        // Noise cells are 48 times as long along the plank as across it, which draws them out into
        // fibres.
        const float streaks = fractalNoise({uv.x * 4.0f, uv.y * 192.0f}, 213, 3, {4, 192});
        Colour c = mixColour(hexColour(0xC99258), hexColour(0xA9733F), shade * 0.8f);
        c = mixColour(c, hexColour(0x8E5A2C), smoothstep(0.6f, 1.0f, rings) * 0.35f);
        c *= 0.86f + 0.24f * streaks;
        // Dark seams between planks and at each joint.
        const float seamAcross = std::min(across, 1.0f - across) * kSize / kPlanks;
        // Both seam distances are in pixels, a plank being 128 wide, so the lines are equally
        // thick on either axis: darkest up to 0.5, gone by 2.
        const float seamAlong = std::min(along, 1.0f - along) * kSize;
        c *= 0.45f + 0.55f * smoothstep(0.5f, 2.0f, std::min(seamAcross, seamAlong));
        return opaque(c);
    });
}

engine::Image paintCrownGold() {
    const Colour bright = hexColour(0xFFE27A);
    const Colour gold = hexColour(0xE0AE2A);
    const Colour deep = hexColour(0x9A6E12);
    return paintImage(kCrownTextureSize, kCrownTextureSize, [=](glm::vec2 uv) {
        if (uv.y >= kCrownBandShare) {
            const int patch = std::min(static_cast<int>(uv.x * kCrownPatchCount), kCrownPatchCount - 1);
            // The order is tied to CrownPatch: buildCrown casts k % 3 to it for the gems, so the
            // first three entries are theirs.
            static const Colour kPatches[kCrownPatchCount] = {hexColour(0xD81B3C), hexColour(0x2457D6), hexColour(0x17A35E),
                                                              hexColour(0xF2C94C), hexColour(0xB8860B)};
            return opaque(kPatches[patch]);
        }
        const float height = 1.0f - uv.y / kCrownBandShare;  // 1 at the top edge
        const float texel = 1.0f / (kCrownTextureSize * kCrownBandShare);
        Colour c = mixColour(gold, bright, smoothstep(0.2f, 1.0f, height));
        c = mixColour(c, deep, (1.0f - smoothstep(0.0f, 0.25f, height)) * 0.5f);
        // Engraved lines along the band and a row of beads near its foot.
        const auto line = [&](float at, float width) { return coverage(std::abs(height - at) - width, texel * 2.0f); };
        c = mixColour(c, deep, line(0.2f, 0.012f) + line(0.78f, 0.01f));
        // Centres sit at half steps so that no bead is cut by the picture's left or right edge:
        // uv.x = 0.3 scales to 2.4 and picks the bead at 2.5.
        const glm::vec2 bead(std::round(uv.x * 8.0f - 0.5f) + 0.5f, 0.1f);
        const float beadDistance = glm::length(glm::vec2((uv.x * 8.0f - bead.x) / 8.0f, (height - bead.y) * kCrownBandShare));
        c = mixColour(c, bright, coverage(beadDistance - 0.018f, texel * 2.0f));
        return opaque(c);
    });
}

engine::Image paintStandTexture() {
    constexpr int kSize = 512;
    const float texel = 2.0f * kStandTextureHalf / kSize;
    return paintImage(kSize, kSize, [texel](glm::vec2 uv) {
        const glm::vec2 p = topViewPoint(uv, kStandTextureHalf);
        const float r = glm::length(p);
        Colour marble = mixColour(hexColour(0xF6F4EF), hexColour(0xE6E2DA), fractalNoise(p * 3.0f, 221, 3));
        // Veins follow the contour where the noise crosses 0.5: at 0.504 a vein is at half
        // strength and from 0.508 it is gone.
        const float vein = 1.0f - smoothstep(0.0f, 0.008f, std::abs(fractalNoise(p * 1.4f, 222, 4) - 0.5f));
        marble = mixColour(marble, hexColour(0xC4BFB7), vein * 0.45f);
        const Colour trim = mixColour(hexColour(0xE8C45A), hexColour(0xC89A30), fractalNoise(p * 3.0f, 223, 2));
        // Gold past the top's rolled edge, and a ring inlaid in the top that also gilds the
        // base's rim (the base samples the same radii).
        const float gilded = std::max(coverage(0.918f - r, texel * 1.5f), coverage(std::abs(r - 0.822f) - 0.024f, texel * 1.5f));
        // The inlaid ring spans radii 0.798 to 0.846, which takes in the base's rim, 0.8 to 0.84
        // in buildStand.
        return opaque(mixColour(marble, trim, gilded));
    });
}

}  // namespace content
