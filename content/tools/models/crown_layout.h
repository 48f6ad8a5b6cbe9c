// The crown's shape numbers and texture layout, shared by its model and its picture.
//
// Crown texture (kCrownTextureSize square): the top three quarters are the band, one
// point's width across (it repeats around the crown) and the band's height down, top edge
// first; the bottom strip holds five flat patches (three gem colours, gold, inner gold).
#pragma once

#include <glm/vec2.hpp>

namespace content {

inline constexpr int kCrownTextureSize = 256;
inline constexpr int kCrownPoints = 5;
inline constexpr float kCrownOuter = 0.32f;  // band radius at its foot
inline constexpr float kCrownInner = 0.29f;
inline constexpr float kCrownFlare = 0.12f;  // the band widens by this share towards the top
inline constexpr float kCrownBottom = -0.17f;
inline constexpr float kCrownValley = 0.02f;  // top edge between the points
inline constexpr float kCrownPeak = 0.18f;    // top edge at a point
inline constexpr float kCrownBandShare = 0.75f;

enum class CrownPatch { Ruby = 0, Sapphire = 1, Emerald = 2, Gold = 3, InnerGold = 4 };
inline constexpr int kCrownPatchCount = 5;

// Height of the band's top edge at an angle (radians).
float crownTopAt(float angle);
// Angle of point k's tip.
float crownPointAngle(int k);

// `turn` is the fraction of a full turn, `height` 0 at the band's foot and 1 at its top edge.
glm::vec2 crownBandUv(float turn, float height);
glm::vec2 crownPatchUv(CrownPatch patch);

}  // namespace content
