#include "content/tools/models/food_models.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/tools/models/food_layout.h"
#include "content/tools/models/mesh_builder.h"
#include "content/tools/models/paint.h"

namespace content {
namespace {

// A stacked food is about 220 pixels wide on the game's screen: 48 segments keep a round
// outline within a quarter of a pixel of the true circle.
constexpr int kSegments = 48;

// A wobble of the outline in [-1, 1] that closes up around the turn.
float outlineWobble(float angle, std::uint32_t seed, int bumps) {
    const float t = angle / glm::two_pi<float>() * static_cast<float>(bumps);
    return valueNoise({t, 0.5f}, seed, {bumps, 0}) * 2.0f - 1.0f;
}

glm::vec3 revolved(glm::vec2 point, float angle, float radiusScale) {
    const float r = point.x * radiusScale;
    return {r * std::cos(angle), point.y, r * std::sin(angle)};
}

glm::vec2 topViewUvOf(glm::vec3 p, glm::vec2, float) { return topViewUv(p); }

// Undersides use their own patch, so toppings painted on the top never show beneath.
auto undersideUv(float radius) {
    return [radius](glm::vec3 p, glm::vec2, float) { return patchUv(FoodPatch::Underside, {p.x / radius, p.z / radius}); };
}

// A flat bottom needs no rings, only as many segments as the side it closes.
Profile flatDisc(float radius, float y) {
    Profile p;
    lineTo(p, {radius, y}, {0.0f, y}, 1);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Pancake: a dome over a half-round edge, on a flat bottom.

constexpr float kPancakeEdgeCentre = 0.78f;
constexpr float kPancakeHalfThickness = 0.13f;
constexpr float kPancakeDome = 0.035f;

MeshData pancake() {
    const float r0 = kPancakeEdgeCentre;
    const float h = kPancakeHalfThickness;
    Profile top;
    constexpr int kRings = 2;  // the dome is gentle
    for (int i = 0; i <= kRings; ++i) {
        const float r = r0 * static_cast<float>(i) / kRings;
        top.push_back({r, h + kPancakeDome * (1.0f - (r / r0) * (r / r0))});
    }
    arcTo(top, {r0, 0.0f}, h, 90.0f, -90.0f, 6);

    Revolution how;
    how.segments = kSegments;
    how.shape = [](glm::vec2 p, float angle) { return revolved(p, angle, 1.0f + 0.018f * outlineWobble(angle, 11, 7)); };
    how.uv = topViewUvOf;
    MeshData mesh = revolve(top, how);
    how.uv = undersideUv(r0 + h);
    append(mesh, revolve(flatDisc(r0, -h), how));
    smoothNormals(mesh);  // the bottom joins the rounded edge without a crease
    return mesh;
}

MeshData pancakeWithButter() {
    MeshData mesh = pancake();
    const glm::vec3 half(0.17f, 0.032f, 0.14f);
    const float radius = 0.028f;
    const BoxLines lines{roundedBoxLines(half.x, radius, 1, 1), roundedBoxLines(half.y, radius, 1, 1),
                         roundedBoxLines(half.z, radius, 1, 1)};
    MeshData butter = roundedBox(half, radius, lines, [&](glm::vec3 p, glm::vec3) {
        return patchUv(FoodPatch::Butter, {p.x / half.x, p.z / half.z});
    });
    // Resting on the dome and sunk a little into it, as if just starting to melt.
    const float top = kPancakeHalfThickness + kPancakeDome;
    transform(butter,
              glm::rotate(glm::translate(glm::mat4(1.0f), {0.05f, top + half.y - 0.014f, 0.03f}), glm::radians(25.0f), {0.0f, 1.0f, 0.0f}));
    append(mesh, butter);
    return mesh;
}

// ---------------------------------------------------------------------------------------------
// Pies: a filling (or top crust) inside a crimped bead of crust, in a tin-shaped side.

constexpr float kPieFillingRadius = 0.74f;
constexpr float kPieFillingY = 0.1f;
constexpr float kPieBottom = -0.2f;
constexpr int kPieCrimps = 18;
constexpr int kPieSegments = kPieCrimps * 5;  // enough to keep each crimp a round wave

// Crimps ripple the outer half of the bead outwards and its crest up and down; the filling
// and the bottom are left alone so the pieces still meet exactly.
glm::vec3 crimped(glm::vec2 p, float angle) {
    const float wave = std::cos(static_cast<float>(kPieCrimps) * angle);
    const float outer = smoothstep(0.8f, 0.94f, p.x) * smoothstep(-0.05f, kPieFillingY, p.y);
    const float crest = smoothstep(kPieFillingRadius, 0.8f, p.x) * std::max(0.0f, (p.y - kPieFillingY) / 0.1f);
    const glm::vec2 moved(p.x + 0.028f * wave * outer, p.y + 0.012f * wave * crest);
    return revolved(moved, angle, 1.0f);
}

enum class PieTop { Lattice, Crust, Custard };

// One lattice strip along X at `z`, a bar standing `rise` above the filling and sunk a little
// into it, its ends cut along the circle where it tucks under the crust bead.
MeshData latticeStrip(float z, float rise) {
    constexpr float kTuckRadius = 0.77f;
    constexpr float kSink = 0.012f;
    const glm::vec3 half(kTuckRadius, (rise + kSink) * 0.5f, kLatticeHalfWidth);
    MeshData strip = roundedBox(half, 0.0f, glm::ivec3(1), {});
    std::vector<bool> onEnd;
    for (engine::Vertex& v : strip.vertices) {
        onEnd.push_back(std::abs(v.normal.x) > 0.5f);
        const float along = z + v.position.z;
        v.position = {std::copysign(std::sqrt(kTuckRadius * kTuckRadius - along * along), v.position.x),
                      kPieFillingY - kSink + half.y + v.position.y, along};
        v.uv = topViewUv(v.position);
    }
    smoothNormals(strip);  // shades the flat bar as a rounded strip of pastry
    // The ends hide in the crust; they only need to face out of the bar.
    for (std::size_t i = 0; i < strip.vertices.size(); ++i) {
        engine::Vertex& v = strip.vertices[i];
        if (onEnd[i]) v.normal = glm::normalize(glm::vec3(v.position.x, 0.0f, v.position.z));
    }
    return strip;
}

MeshData lattice() {
    MeshData strips;
    for (int k = -kLatticeReach; k <= kLatticeReach; ++k) {
        const float offset = kLatticeSpacing * static_cast<float>(k);
        append(strips, latticeStrip(offset, 0.03f));
        // Strips across lie a hair lower, so the two never fight where they cross; the
        // picture shows which one is on top.
        MeshData across = latticeStrip(offset, 0.026f);
        transform(across, glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {0.0f, 1.0f, 0.0f}));
        append(strips, across);
    }
    return strips;
}

MeshData pie(PieTop kind) {
    Revolution how;
    how.segments = kPieSegments;
    how.shape = crimped;
    how.uv = topViewUvOf;

    // Filling: its own piece, so the crust bead rises from it along a crisp line.
    Profile filling;
    constexpr int kRings = 2;
    for (int i = 0; i <= kRings; ++i) {
        filling.push_back({kPieFillingRadius * static_cast<float>(i) / kRings, kPieFillingY});
    }
    Revolution fillingHow = how;
    fillingHow.shape = [kind](glm::vec2 p, float angle) {
        glm::vec3 q = revolved(p, angle, 1.0f);
        const float r = p.x / kPieFillingRadius;
        q.y += (kind == PieTop::Crust ? 0.05f : 0.008f) * (1.0f - r * r);
        return q;
    };
    MeshData mesh = revolve(filling, fillingHow);

    Profile crust;
    arcTo(crust, {0.84f, kPieFillingY}, 0.1f, 180.0f, 0.0f, 5);
    lineTo(crust, crust.back(), {0.87f, kPieBottom + 0.03f}, 1);
    arcTo(crust, {0.84f, kPieBottom + 0.03f}, 0.03f, 0.0f, -90.0f, 1);
    crust.front() = {kPieFillingRadius, kPieFillingY};  // exactly where the filling ends
    crust.back() = {0.84f, kPieBottom};                 // and where the bottom begins
    append(mesh, revolve(crust, how));

    how.uv = undersideUv(0.9f);
    append(mesh, revolve(flatDisc(0.84f, kPieBottom), how));
    if (kind == PieTop::Lattice) {
        append(mesh, lattice());
    }
    return mesh;
}

// ---------------------------------------------------------------------------------------------
// Waffle: a rounded slab whose top is pressed into pockets. The slab is cut along the pocket
// creases, so walls stay crisp and floors and ridges take one face each.

MeshData waffle() {
    const glm::vec3 half(0.84f, 0.14f, 0.84f);
    constexpr float kRadius = 0.06f;
    std::vector<float> across = roundedBoxLines(half.x, kRadius, 1, 1);
    // The creases' outer two are the slab's flat part's edges: they replace those cuts.
    const std::vector<float> creases = waffleCreases();
    across.erase(across.begin() + 1, across.end() - 1);
    across.insert(across.begin() + 1, creases.begin(), creases.end());
    const BoxLines lines{across, roundedBoxLines(half.y, kRadius, 1, 1), across};
    // The underside is flat inside its rounded edge and hardly ever seen: a fan will do.
    MeshData mesh = roundedBox(
        half, kRadius, lines,
        [](glm::vec3 p, glm::vec3 axis) {
            return axis.y < -0.5f ? patchUv(FoodPatch::Underside, {p.x / 0.84f, p.z / 0.84f}) : topViewUv(p);
        },
        FannedFace{.axis = 1, .side = -1.0f, .border = 1});
    for (engine::Vertex& v : mesh.vertices) {
        if (v.position.y >= half.y) {
            v.position.y -= 0.075f * wafflePocket({v.position.x, v.position.z});
        }
    }
    smoothNormals(mesh);
    return mesh;
}

// ---------------------------------------------------------------------------------------------
// Pizza: a thin base under sauce and cheese, ringed by a puffy crust whose size varies
// around the edge.

constexpr float kPizzaToppingRadius = 0.8f;
constexpr float kPizzaBottom = -0.1f;
constexpr glm::vec2 kCrustCentre{0.9f, 0.0f};

MeshData pizza() {
    Revolution how;
    how.segments = kSegments;
    how.shape = [](glm::vec2 p, float angle) {
        const float puff = 0.16f * outlineWobble(angle, 23, 9);
        const float weight = smoothstep(kPizzaToppingRadius, 0.86f, p.x) * smoothstep(kPizzaBottom, -0.04f, p.y);
        return revolved(kCrustCentre + (p - kCrustCentre) * (1.0f + puff * weight), angle, 1.0f);
    };
    how.uv = topViewUvOf;

    Profile top;
    constexpr int kRings = 2;
    for (int i = 0; i <= kRings; ++i) {
        top.push_back({kPizzaToppingRadius * static_cast<float>(i) / kRings, 0.0f});
    }
    Revolution toppingHow = how;
    toppingHow.shape = [](glm::vec2 p, float angle) {
        glm::vec3 q = revolved(p, angle, 1.0f);
        // Melted cheese is never quite level.
        const float fade = 1.0f - smoothstep(0.85f, 1.0f, p.x / kPizzaToppingRadius);
        q.y += 0.012f * (fractalNoise({q.x * 6.0f, q.z * 6.0f}, 31, 3) - 0.5f) * fade;
        return q;
    };
    MeshData mesh = revolve(top, toppingHow);

    // The crust bead is taller than it is wide at the top, round underneath.
    Profile crust;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        const glm::vec2 c = onUnitCircle(180.0f - 270.0f * static_cast<float>(i) / kSteps);
        crust.push_back(kCrustCentre + glm::vec2(0.1f * c.x, (c.y > 0.0f ? 0.13f : 0.1f) * c.y));
    }
    crust.front() = {kPizzaToppingRadius, 0.0f};  // exactly where the topping ends
    crust.back() = {0.9f, kPizzaBottom};          // and where the bottom begins
    append(mesh, revolve(crust, how));
    how.uv = undersideUv(1.0f);
    append(mesh, revolve(flatDisc(0.9f, kPizzaBottom), how));
    return mesh;
}

// ---------------------------------------------------------------------------------------------
// Cookie: a low dome with an irregular outline, knobbly dough and chips standing proud.

constexpr float kCookieEdgeCentre = 0.72f;
constexpr float kCookieHalfThickness = 0.11f;
constexpr std::uint32_t kCookieOutlineSeed = 41;

// The knobbly dough's rise over the plain dome at a point of the top.
float doughKnobs(glm::vec2 xz) {
    const float inner = 1.0f - smoothstep(0.6f, 0.78f, glm::length(xz));
    return 0.022f * (fractalNoise(xz * 5.0f, 43, 2) - 0.5f) * inner;
}

float cookieTopAt(glm::vec2 xz) {
    const float r = glm::length(xz) / kCookieEdgeCentre;
    return kCookieHalfThickness + 0.02f * (1.0f - r * r) + doughKnobs(xz);
}

// A chip is a small closed lump pressed into the dough where the picture paints it: far
// fewer faces than modelling every lump in the dough around it.
MeshData chipLump(const Chip& chip) {
    const float radius = chip.radius * 1.1f;
    Profile lump;
    lump.push_back({0.0f, 0.03f});
    lump.push_back({radius * 0.65f, 0.022f});
    lump.push_back({radius, -0.012f});  // below the dough, which hides the rim
    lump.push_back({0.0f, -0.03f});
    Revolution how;
    how.segments = 8;
    const glm::vec3 centre(chip.centre.x, cookieTopAt(chip.centre), chip.centre.y);
    how.shape = [centre](glm::vec2 p, float angle) { return centre + revolved(p, angle, 1.0f); };
    how.uv = topViewUvOf;
    return revolve(lump, how);
}

MeshData cookie() {
    const float r0 = kCookieEdgeCentre;
    const float h = kCookieHalfThickness;
    Profile top;
    constexpr int kRings = 3;
    for (int i = 0; i <= kRings; ++i) {
        const float r = r0 * static_cast<float>(i) / kRings;
        top.push_back({r, h + 0.02f * (1.0f - (r / r0) * (r / r0))});
    }
    arcTo(top, {r0, 0.0f}, h, 90.0f, -90.0f, 6);

    Revolution how;
    how.segments = kSegments;
    how.shape = [h](glm::vec2 p, float angle) {
        glm::vec3 q = revolved(p, angle, 1.0f + 0.035f * outlineWobble(angle, kCookieOutlineSeed, 6));
        q.y += smoothstep(0.0f, h, p.y) * doughKnobs({q.x, q.z});
        return q;
    };
    how.uv = topViewUvOf;
    MeshData mesh = revolve(top, how);
    how.uv = undersideUv(r0 + h);
    append(mesh, revolve(flatDisc(r0, -h), how));
    smoothNormals(mesh);
    for (const Chip& chip : cookieChips()) {
        append(mesh, chipLump(chip));
    }
    return mesh;
}

}  // namespace

MeshData buildFoodMesh(FoodShape shape) {
    switch (shape) {
    case FoodShape::Pancake:
        return pancake();
    case FoodShape::PancakeButter:
        return pancakeWithButter();
    case FoodShape::PieLattice:
        return pie(PieTop::Lattice);
    case FoodShape::PieCrust:
        return pie(PieTop::Crust);
    case FoodShape::PieCustard:
        return pie(PieTop::Custard);
    case FoodShape::Waffle:
        return waffle();
    case FoodShape::Pizza:
        return pizza();
    case FoodShape::Cookie:
        return cookie();
    }
    return {};
}

}  // namespace content
