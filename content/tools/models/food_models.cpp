#include "content/tools/models/food_models.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/tools/models/food_layout.h"
#include "content/tools/models/mesh_builder.h"
#include "content/tools/models/paint.h"

namespace content {
namespace {

constexpr int kSegments = 96;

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

// A flat bottom needs few rings, only as many segments as the side it closes.
Profile flatDisc(float radius, float y) {
    Profile p;
    lineTo(p, {radius, y}, {0.0f, y}, 4);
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
    for (int i = 0; i <= 14; ++i) {
        const float r = r0 * static_cast<float>(i) / 14.0f;
        top.push_back({r, h + kPancakeDome * (1.0f - (r / r0) * (r / r0))});
    }
    arcTo(top, {r0, 0.0f}, h, 90.0f, -90.0f, 16);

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
    MeshData butter = roundedBox(half, 0.028f, {6, 2, 6}, [&](glm::vec3 p, glm::vec3) {
        return patchUv(FoodPatch::Butter, {p.x / half.x, p.z / half.z});
    });
    // Resting on the dome and sunk a little into it, as if just starting to melt.
    const float top = kPancakeHalfThickness + kPancakeDome;
    transform(butter, glm::rotate(glm::translate(glm::mat4(1.0f), {0.05f, top + half.y - 0.014f, 0.03f}),
                                  glm::radians(25.0f), {0.0f, 1.0f, 0.0f}));
    append(mesh, butter);
    return mesh;
}

// ---------------------------------------------------------------------------------------------
// Pies: a filling (or top crust) inside a crimped bead of crust, in a tin-shaped side.

constexpr float kPieFillingRadius = 0.74f;
constexpr float kPieFillingY = 0.1f;
constexpr float kPieBottom = -0.2f;
constexpr int kPieCrimps = 18;
constexpr int kPieSegments = 180;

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

MeshData pie(PieTop kind) {
    Revolution how;
    how.segments = kPieSegments;
    how.shape = crimped;
    how.uv = topViewUvOf;

    // Filling: its own piece, so the crust bead rises from it along a crisp line.
    Profile filling;
    constexpr int kRings = 32;
    for (int i = 0; i <= kRings; ++i) {
        filling.push_back({kPieFillingRadius * static_cast<float>(i) / kRings, kPieFillingY});
    }
    Revolution fillingHow = how;
    fillingHow.shape = [kind](glm::vec2 p, float angle) {
        glm::vec3 q = revolved(p, angle, 1.0f);
        const float r = p.x / kPieFillingRadius;
        if (kind == PieTop::Lattice) {
            // The strips tuck under the crust at the rim.
            q.y += 0.03f * latticeAt({q.x, q.z}).height * (1.0f - smoothstep(0.9f, 1.0f, r));
        } else if (kind == PieTop::Crust) {
            q.y += 0.05f * (1.0f - r * r);
        } else {
            q.y += 0.008f * (1.0f - r * r);
        }
        return q;
    };
    MeshData mesh = revolve(filling, fillingHow);

    Profile crust;
    arcTo(crust, {0.84f, kPieFillingY}, 0.1f, 180.0f, 0.0f, 20);
    lineTo(crust, crust.back(), {0.87f, kPieBottom + 0.03f}, 6);
    arcTo(crust, {0.84f, kPieBottom + 0.03f}, 0.03f, 0.0f, -90.0f, 4);
    crust.front() = {kPieFillingRadius, kPieFillingY};  // exactly where the filling ends
    crust.back() = {0.84f, kPieBottom};                 // and where the bottom begins
    append(mesh, revolve(crust, how));

    how.uv = undersideUv(0.9f);
    append(mesh, revolve(flatDisc(0.84f, kPieBottom), how));
    return mesh;
}

// ---------------------------------------------------------------------------------------------
// Waffle: a rounded slab whose top is pressed into pockets. The grid of the slab's top face
// lines up with the pocket walls so they stay crisp.

MeshData waffle() {
    const glm::vec3 half(0.84f, 0.14f, 0.84f);
    MeshData mesh = roundedBox(half, 0.06f, {56, 8, 56}, [](glm::vec3 p, glm::vec3 axis) {
        return axis.y < -0.5f ? patchUv(FoodPatch::Underside, {p.x / 0.84f, p.z / 0.84f}) : topViewUv(p);
    });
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
    how.segments = 128;
    how.shape = [](glm::vec2 p, float angle) {
        const float puff = 0.16f * outlineWobble(angle, 23, 9);
        const float weight = smoothstep(kPizzaToppingRadius, 0.86f, p.x) * smoothstep(kPizzaBottom, -0.04f, p.y);
        return revolved(kCrustCentre + (p - kCrustCentre) * (1.0f + puff * weight), angle, 1.0f);
    };
    how.uv = topViewUvOf;

    Profile top;
    for (int i = 0; i <= 30; ++i) {
        top.push_back({kPizzaToppingRadius * static_cast<float>(i) / 30.0f, 0.0f});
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
    for (int i = 0; i <= 28; ++i) {
        const glm::vec2 c = onUnitCircle(180.0f - 270.0f * static_cast<float>(i) / 28.0f);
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

float chipLump(glm::vec2 xz) {
    float lump = 0.0f;
    for (const Chip& chip : cookieChips()) {
        const float t = glm::distance(xz, chip.centre) / (chip.radius * 1.25f);
        lump = std::max(lump, t < 1.0f ? std::sqrt(1.0f - t * t) : 0.0f);
    }
    return lump;
}

MeshData cookie() {
    const float r0 = kCookieEdgeCentre;
    const float h = kCookieHalfThickness;
    Profile top;
    constexpr int kRings = 36;
    for (int i = 0; i <= kRings; ++i) {
        const float r = r0 * static_cast<float>(i) / kRings;
        top.push_back({r, h + 0.02f * (1.0f - (r / r0) * (r / r0))});
    }
    arcTo(top, {r0, 0.0f}, h, 90.0f, -90.0f, 14);

    Revolution how;
    how.segments = 200;
    how.shape = [h](glm::vec2 p, float angle) {
        glm::vec3 q = revolved(p, angle, 1.0f + 0.035f * outlineWobble(angle, 41, 6));
        const float onTop = smoothstep(0.0f, h, p.y);
        const float inner = 1.0f - smoothstep(0.6f, 0.78f, p.x);
        const glm::vec2 xz(q.x, q.z);
        q.y += onTop * (0.022f * (fractalNoise(xz * 5.0f, 43, 2) - 0.5f) * inner + 0.03f * chipLump(xz));
        return q;
    };
    how.uv = topViewUvOf;
    MeshData mesh = revolve(top, how);
    how.uv = undersideUv(r0 + h);
    append(mesh, revolve(flatDisc(r0, -h), how));
    smoothNormals(mesh);
    return mesh;
}

}  // namespace

MeshData buildFoodMesh(FoodShape shape) {
    switch (shape) {
        case FoodShape::Pancake: return pancake();
        case FoodShape::PancakeButter: return pancakeWithButter();
        case FoodShape::PieLattice: return pie(PieTop::Lattice);
        case FoodShape::PieCrust: return pie(PieTop::Crust);
        case FoodShape::PieCustard: return pie(PieTop::Custard);
        case FoodShape::Waffle: return waffle();
        case FoodShape::Pizza: return pizza();
        case FoodShape::Cookie: return cookie();
    }
    return {};
}

}  // namespace content
