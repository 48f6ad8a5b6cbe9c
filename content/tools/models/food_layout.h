// What a food's model and its texture must agree on: where each part of the food lands in the
// texture, and the features (lattice strips, chocolate chips, waffle pockets) that are both
// modelled in the geometry and painted in the picture.
//
// Food texture layout (kFoodTextureWidth x kFoodTextureHeight): the top square is the food
// seen from straight above with the far side (+Z) up, covering x and z in
// [-kFoodViewHalf, kFoodViewHalf]; sides of the food sample its rim there. Below it, a strip
// of four square patches holds the parts not seen from above (underside, butter pat).
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace content {

inline constexpr int kFoodTextureWidth = 512;
inline constexpr int kFoodTextureHeight = 640;
inline constexpr float kFoodViewHalf = 1.05f;
inline constexpr float kTopViewShare = 0.8f;  // of the texture height

enum class FoodPatch { Underside = 0, Butter = 1 };

glm::vec2 topViewUv(glm::vec3 position);
// `local` in [-1, 1] on both axes.
glm::vec2 patchUv(FoodPatch patch, glm::vec2 local);

// The inverse, for painting: a texture coordinate either shows the top view at (x, z) or a
// point of a patch.
struct FoodTexel {
    bool topView = true;
    glm::vec2 xz{0.0f};     // when topView
    int patch = 0;          // otherwise
    glm::vec2 local{0.0f};  // otherwise
};
FoodTexel foodTexelAt(glm::vec2 uv);

// Pie lattice: strips along X and along Z. Returns the raised height fraction 0..1 of the
// strip surface at (x, z) and which direction is on top there (true for the strip along X).
struct LatticeSample {
    float height = 0.0f;
    bool alongXOnTop = false;
    float distanceToEdge = 0.0f;  // of the visible strip, negative inside it
};
LatticeSample latticeAt(glm::vec2 xz);
inline constexpr float kLatticeHalfWidth = 0.065f;
// The strips each way lie at these multiples of the spacing: -2 .. 2.
inline constexpr float kLatticeSpacing = 0.3f;
inline constexpr int kLatticeReach = 2;

// Waffle pockets: 0 on the ridges, 1 at a pocket's floor.
float wafflePocket(glm::vec2 xz);
// Where the pocket surface bends, along either axis, in increasing order: a model cut along
// these keeps ridges, walls and floors crisp with the fewest faces. The outer two bound the
// pocket grid; outside them the surface is level with the ridges.
std::vector<float> waffleCreases();

// Cookie chips: the same spots are lumps in the geometry and chips, chunks or candies in the
// picture.
struct Chip {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
};
const std::vector<Chip>& cookieChips();

}  // namespace content
