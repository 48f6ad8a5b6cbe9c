// Shared pieces of the food painters: the painter record, one texel's size and scattering.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "content/tools/models/food_layout.h"
#include "content/tools/models/paint.h"

namespace content {

// One texel of the top view in model units: the width of a soft edge.
inline constexpr float kTexel = 2.0f * kFoodViewHalf / static_cast<float>(kFoodTextureWidth);

struct FoodPainter {
    std::function<Colour(glm::vec2 xz)> top;
    std::function<Colour(glm::vec2 local)> underside;
    std::function<Colour(glm::vec2 local)> butter;  // only for a food with a butter pat
};

FoodPainter pancakePainter(int variant);  // 0 golden, 1 butter, 2 syrup, 3 blueberry
FoodPainter piePainter(int variant);      // 0 cherry, 1 blueberry, 2 apple, 3 pumpkin
FoodPainter wafflePainter(int variant);   // 0 golden, 1 chocolate, 2 strawberry
FoodPainter pizzaPainter(int variant);    // 0 margherita, 1 pepperoni, 2 veggie
FoodPainter cookiePainter(int variant);   // 0 chocolate chip, 1 double chocolate, 2 candy

// Round things strewn over a disc without touching: berries, pepperoni, basil leaves.
struct Spot {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    float turn = 0.0f;  // a random rotation in radians
    int index = 0;
};
std::vector<Spot> scatterSpots(std::uint64_t seed, int count, float withinRadius, float minRadius, float maxRadius, float gap);

// A spot with a wobbly outline: signed distance (negative inside) and the offset from its
// centre in the spot's own turned frame.
float wobblySpotDistance(const Spot& spot, glm::vec2 p, float wobble, std::uint32_t seed);

// Angle of a point about the origin, 0 .. 2 pi.
float turnAngle(glm::vec2 p);

}  // namespace content
