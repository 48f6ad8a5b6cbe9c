/*
 * Maps food positions to texture coordinates and back, and computes the lattice, waffle pockets
 * and chips from fixed numbers, so geometry and painting that call it get the same features in the
 * same places. The mapping functions and their inverse share the same constants and must change
 * together.
 */
#include "content/tools/models/food_layout.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/tools/models/paint.h"

namespace content {
namespace {

constexpr float kPatchCount = 4.0f;
// Short of 0.5, so a margin of a twentieth of the patch's side stays free around it and
// neighbouring patches don't blend in when the texture is filtered.
constexpr float kPatchFill = 0.45f;  // of a patch's side, each way from its centre

// Signed distance to the nearest strip's centre line: 0.35 gives 0.05, from the strip at 0.3. The
// strips repeat without end here; kLatticeReach is not applied.
float nearestStripOffset(float s) { return s - kLatticeSpacing * std::round(s / kLatticeSpacing); }
int stripIndex(float s) { return static_cast<int>(std::lround(s / kLatticeSpacing)); }

// Waffle: 5 x 5 pockets of 0.24 between ridges 0.06 wide, centred; walls slope over 0.03.
constexpr int kWafflePockets = 5;
constexpr float kWaffleGridHalf = 0.78f;
constexpr float kWaffleCell = 0.3f;
constexpr float kWaffleRidge = 0.06f;
constexpr float kWaffleWall = 0.03f;

float pocketAlong(float s) {
    if (std::abs(s) >= kWaffleGridHalf) {
        return 0.0f;
    }
    // Each cell starts with its ridge. Five cells cover 1.5 of the grid's 1.56, and the remaining
    // 0.06 wraps round to become the closing ridge.
    const float local = std::fmod(s + kWaffleGridHalf, kWaffleCell);
    return smoothstep(kWaffleRidge, kWaffleRidge + kWaffleWall, local) * (1.0f - smoothstep(kWaffleCell - kWaffleWall, kWaffleCell, local));
}

}  // namespace

glm::vec2 topViewUv(glm::vec3 p) { return {0.5f + p.x / (2.0f * kFoodViewHalf), (0.5f - p.z / (2.0f * kFoodViewHalf)) * kTopViewShare}; }

glm::vec2 patchUv(FoodPatch patch, glm::vec2 local) {
    const float column = static_cast<float>(static_cast<int>(patch));
    return {(column + 0.5f + kPatchFill * local.x) / kPatchCount, kTopViewShare + (1.0f - kTopViewShare) * (0.5f + kPatchFill * local.y)};
}

FoodTexel foodTexelAt(glm::vec2 uv) {
    FoodTexel texel;
    if (uv.y < kTopViewShare) {
        texel.xz = {(uv.x - 0.5f) * 2.0f * kFoodViewHalf, (0.5f - uv.y / kTopViewShare) * 2.0f * kFoodViewHalf};
        return texel;
    }
    texel.topView = false;
    // At uv.x = 1 the floor gives 4, one past the last column, so it is held at 3.
    const float column = std::min(std::floor(uv.x * kPatchCount), kPatchCount - 1.0f);
    texel.patch = static_cast<int>(column);
    // Undoes patchUv; in the margin around a patch the result runs past 1, up to about 1.11.
    texel.local = {(uv.x * kPatchCount - column - 0.5f) / kPatchFill,
                   ((uv.y - kTopViewShare) / (1.0f - kTopViewShare) - 0.5f) / kPatchFill};
    return texel;
}

LatticeSample latticeAt(glm::vec2 xz) {
    // Strips along X sit at fixed z, strips along Z at fixed x; they weave over and under.
    const float dAlongX = std::abs(nearestStripOffset(xz.y));
    const float dAlongZ = std::abs(nearestStripOffset(xz.x));
    const auto bump = [](float d) {
        const float t = std::clamp(d / kLatticeHalfWidth, 0.0f, 1.0f);
        return std::sqrt(1.0f - t * t);
    };
    // Neighbouring crossings alternate like a chessboard: the strip along X is on top at (0, 0)
    // and the one along Z at (0.3, 0). The lowest bit also tells odd from even for negative
    // indices.
    const bool xOverAtCrossing = ((stripIndex(xz.x) + stripIndex(xz.y)) & 1) == 0;
    // Both bumps are 1 in the middle of a crossing, which makes the height there 1.25.
    const float hx = bump(dAlongX);
    const float hz = bump(dAlongZ);
    LatticeSample s;
    const bool inX = dAlongX < kLatticeHalfWidth;
    const bool inZ = dAlongZ < kLatticeHalfWidth;
    s.alongXOnTop = inX && (!inZ || xOverAtCrossing);
    // Where strips cross, the one on top humps a little over the one beneath.
    s.height = std::max(hx, hz) + 0.25f * hx * hz;
    // In the gaps neither strip is present, so the nearer one counts and the result is positive.
    s.distanceToEdge = (s.alongXOnTop ? dAlongX : (inZ ? dAlongZ : std::min(dAlongX, dAlongZ))) - kLatticeHalfWidth;
    return s;
}

// The product is 0 wherever either axis is on a ridge, which leaves square pockets.
float wafflePocket(glm::vec2 xz) { return pocketAlong(xz.x) * pocketAlong(xz.y); }

std::vector<float> waffleCreases() {
    std::vector<float> creases{-kWaffleGridHalf};
    for (int k = 0; k < kWafflePockets; ++k) {
        const float start = -kWaffleGridHalf + kWaffleCell * static_cast<float>(k);
        // The first cell gives -0.72, -0.69, -0.51 and -0.48; its end is the next ridge's start,
        // so no value repeats.
        for (const float offset : {kWaffleRidge, kWaffleRidge + kWaffleWall, kWaffleCell - kWaffleWall, kWaffleCell}) {
            creases.push_back(start + offset);
        }
    }
    creases.push_back(kWaffleGridHalf);
    return creases;
}

const std::vector<Chip>& cookieChips() {
    // Built once from a fixed seed, so every caller sees the same chips.
    static const std::vector<Chip> chips = [] {
        std::vector<Chip> list;
        Random random(0xc00c1e);
        for (int attempt = 0; attempt < 400 && list.size() < 15; ++attempt) {
            // Braces fix the order of the draws as x, z, radius. Rejected attempts use up numbers
            // too, so changing a range or a test moves the later chips.
            const Chip chip{{random.uniform(-0.58f, 0.58f), random.uniform(-0.58f, 0.58f)}, random.uniform(0.055f, 0.085f)};
            if (glm::length(chip.centre) > 0.58f) {
                continue;
            }
            const bool clear = std::none_of(list.begin(), list.end(), [&](const Chip& other) {
                // Keeps at least 0.08 of dough between rims; the attempt limit ends the search
                // even if fewer than 15 fit.
                return glm::distance(other.centre, chip.centre) < other.radius + chip.radius + 0.08f;
            });
            if (clear) {
                list.push_back(chip);
            }
        }
        return list;
    }();
    return chips;
}

}  // namespace content
