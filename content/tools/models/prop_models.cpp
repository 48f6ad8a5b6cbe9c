#include "content/tools/models/prop_models.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/tools/models/crown_layout.h"
#include "content/tools/models/mesh_builder.h"
#include "content/tools/models/paint.h"

namespace content {
namespace {

auto topDownUv(float half) {
    return [half](glm::vec3 p, glm::vec2, float) { return glm::vec2(0.5f + p.x / (2.0f * half), 0.5f - p.z / (2.0f * half)); };
}

// A smooth S from a to b, level at both ends.
void easeTo(Profile& path, glm::vec2 a, glm::vec2 b, int steps) {
    for (int i = path.empty() || path.back() != a ? 0 : 1; i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        path.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * smoothstep(0.0f, 1.0f, t)});
    }
    path.push_back(b);
}

MeshData revolvedPieces(std::initializer_list<Profile> pieces, const Revolution& how) {
    MeshData mesh;
    for (const Profile& piece : pieces) {
        append(mesh, revolve(piece, how));
    }
    return mesh;
}

}  // namespace

MeshData buildPlate() {
    Profile face;  // the well, the rim rising to a rounded lip, and back underneath
    lineTo(face, {0.0f, 0.07f}, {1.05f, 0.07f}, 1);
    easeTo(face, {1.05f, 0.07f}, {1.42f, 0.155f}, 6);
    arcTo(face, {1.42f, 0.13f}, 0.025f, 90.0f, -90.0f, 4);
    easeTo(face, face.back(), {0.92f, 0.03f}, 4);
    Profile foot{face.back()};
    lineTo(foot, {0.92f, 0.03f}, {0.9f, 0.0f}, 1);
    lineTo(foot, {0.9f, 0.0f}, {0.8f, 0.0f}, 2);
    lineTo(foot, {0.8f, 0.0f}, {0.78f, 0.025f}, 1);
    Profile base{foot.back()};
    lineTo(base, {0.78f, 0.025f}, {0.0f, 0.025f}, 1);
    Revolution how;
    how.segments = 64;
    how.uv = topDownUv(kPlateTextureHalf);
    return revolvedPieces({face, foot, base}, how);
}

MeshData buildTable() {
    constexpr float kTile = 3.0f;  // units per repeat of the wood texture
    const auto planks = [](glm::vec3 p, glm::vec3 axis) {
        if (std::abs(axis.y) > 0.5f) {
            return glm::vec2(p.x, p.z) / kTile;
        }
        return std::abs(axis.z) > 0.5f ? glm::vec2(p.x, -p.y) / kTile : glm::vec2(p.z, -p.y) / kTile;
    };
    // Legs take the grain upright.
    const auto upright = [](glm::vec3 p, glm::vec3 axis) {
        return std::abs(axis.x) > 0.5f ? glm::vec2(-p.y, p.z) / kTile : glm::vec2(-p.y, p.x) / kTile;
    };
    const glm::vec3 topHalf(4.5f, 0.11f, 2.075f);
    const glm::vec3 topCentre(0.0f, -topHalf.y, 1.55f - topHalf.z);
    // Flat faces need no cuts but the rounded edges': the wood's uvs run straight across.
    const auto lean = [](glm::vec3 half, float radius) {
        return BoxLines{roundedBoxLines(half.x, radius, 1, 1), roundedBoxLines(half.y, radius, 1, 1),
                        roundedBoxLines(half.z, radius, 1, 1)};
    };
    MeshData top =
        roundedBox(topHalf, 0.04f, lean(topHalf, 0.04f), [&](glm::vec3 p, glm::vec3 axis) { return planks(p + topCentre, axis); });
    transform(top, glm::translate(glm::mat4(1.0f), topCentre));
    MeshData mesh = top;
    const glm::vec3 legHalf(0.16f, 1.35f, 0.16f);
    for (const float x : {-4.1f, 4.1f}) {
        for (const float z : {-2.25f, 1.2f}) {
            MeshData leg = roundedBox(legHalf, 0.03f, lean(legHalf, 0.03f), upright);
            transform(leg, glm::translate(glm::mat4(1.0f), {x, -2.0f * topHalf.y - legHalf.y, z}));
            append(mesh, leg);
        }
    }
    return mesh;
}

MeshData buildWall() {
    const glm::vec3 half(1.0f, 0.005f, 2.5f);
    const glm::vec3 centre(0.0f, -half.y, half.z);
    // Cut along its height so that a renderer without near clipping (the preview's) still
    // draws the part below the camera.
    MeshData mesh = roundedBox(half, 0.0f, {1, 1, 10}, [&](glm::vec3 p, glm::vec3) {
        const glm::vec3 q = p + centre;
        return glm::vec2((1.0f - q.x) * 0.5f, q.z * 0.5f);
    });
    transform(mesh, glm::translate(glm::mat4(1.0f), centre));
    return mesh;
}

MeshData buildCrown() {
    // The band is a ring of rectangular section whose height follows the points; profile
    // heights are 0 (bottom) .. 1 (top edge), placed by the shape.
    Revolution how;
    how.segments = kCrownPoints * 12;
    how.seam = true;
    how.shape = [](glm::vec2 p, float angle) {
        const float top = crownTopAt(angle);
        const float r = p.x * (1.0f + kCrownFlare * p.y);
        return glm::vec3(r * std::cos(angle), kCrownBottom + p.y * (top - kCrownBottom), r * std::sin(angle));
    };
    how.uv = [](glm::vec3, glm::vec2 p, float turn) { return crownBandUv(turn, p.y); };
    Profile topEdge;
    lineTo(topEdge, {kCrownInner, 1.0f}, {kCrownOuter, 1.0f}, 1);
    Profile outer;
    lineTo(outer, {kCrownOuter, 1.0f}, {kCrownOuter, 0.0f}, 1);  // the band is straight from foot to edge
    Profile bottomEdge;
    lineTo(bottomEdge, {kCrownOuter, 0.0f}, {kCrownInner, 0.0f}, 1);
    Profile inner;
    lineTo(inner, {kCrownInner, 0.0f}, {kCrownInner, 1.0f}, 1);
    MeshData mesh = revolve(outer, how);
    how.uv = [](glm::vec3, glm::vec2, float) { return crownPatchUv(CrownPatch::InnerGold); };
    append(mesh, revolvedPieces({topEdge, bottomEdge, inner}, how));

    for (int k = 0; k < kCrownPoints; ++k) {
        const float angle = crownPointAngle(k);
        const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
        const float tipRadius = kCrownOuter * (1.0f + kCrownFlare);
        MeshData ball = sphere(0.035f, 8, [](glm::vec3) { return crownPatchUv(CrownPatch::Gold); });
        transform(ball, glm::translate(glm::mat4(1.0f), out * tipRadius + glm::vec3(0.0f, kCrownPeak + 0.025f, 0.0f)));
        append(mesh, ball);
        // A gem set into the band below each point, sunk halfway in.
        const CrownPatch gem = static_cast<CrownPatch>(k % 3);
        MeshData stone = sphere(0.04f, 8, [gem](glm::vec3) { return crownPatchUv(gem); });
        const float gemHeight = 0.45f;
        const float bandRadius = kCrownOuter * (1.0f + kCrownFlare * gemHeight);
        transform(stone,
                  glm::translate(glm::mat4(1.0f), out * (bandRadius + 0.012f) +
                                                      glm::vec3(0.0f, kCrownBottom + gemHeight * (kCrownValley - kCrownBottom), 0.0f)));
        append(mesh, stone);
    }
    return mesh;
}

MeshData buildWallpaperRoll() {
    constexpr float kRadius = 0.135f;
    constexpr float kCore = 0.045f;
    constexpr float kHalfLength = 0.8f;
    constexpr float kTile = 0.85f;  // about one turn, so tiles stay square
    // Built standing along +Y, then laid along +X.
    Revolution how;
    how.segments = 64;
    how.seam = true;
    how.uv = [](glm::vec3 p, glm::vec2, float turn) { return glm::vec2((p.y + kHalfLength) / kTile, turn); };
    Profile outer;
    lineTo(outer, {kRadius, kHalfLength}, {kRadius, -kHalfLength}, 1);
    MeshData mesh = revolve(outer, how);
    // Ends and the cardboard core show the paper's plain ground colour.
    how.uv = [](glm::vec3, glm::vec2, float) { return glm::vec2(0.02f, 0.02f); };
    Profile top;
    lineTo(top, {kCore, kHalfLength}, {kRadius, kHalfLength}, 1);
    Profile bottom;
    lineTo(bottom, {kRadius, -kHalfLength}, {kCore, -kHalfLength}, 1);
    Profile core;
    lineTo(core, {kCore, -kHalfLength}, {kCore, kHalfLength}, 1);
    append(mesh, revolvedPieces({top, bottom, core}, how));
    // Turn 0 of the revolution ends up at the bottom of the roll, where the strip comes off.
    transform(mesh, glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), {0.0f, 0.0f, 1.0f}));

    constexpr float kThickness = 0.006f;
    constexpr float kStripLength = 0.55f;
    const glm::vec3 half(kHalfLength, kThickness * 0.5f, kStripLength * 0.5f);
    const glm::vec3 centre(0.0f, -kRadius - half.y, -half.z);
    MeshData strip = roundedBox(half, 0.0f, glm::ivec3(1), [&](glm::vec3 p, glm::vec3 axis) {
        const glm::vec3 q = p + centre;
        return axis.y > 0.5f ? glm::vec2((q.x + kHalfLength) / kTile, q.z / kTile) : glm::vec2(0.02f, 0.02f);
    });
    transform(strip, glm::translate(glm::mat4(1.0f), centre));
    append(mesh, strip);
    return mesh;
}

MeshData buildStand() {
    // A round top with a rolled gold edge on a slim column, over a stepped base.
    Profile top;
    lineTo(top, {0.0f, 1.0f}, {0.92f, 1.0f}, 1);
    Profile capital{top.back()};
    arcTo(capital, {0.92f, 0.96f}, 0.04f, 90.0f, 0.0f, 3);
    lineTo(capital, capital.back(), {0.96f, 0.92f}, 1);
    arcTo(capital, {0.92f, 0.92f}, 0.04f, 0.0f, -90.0f, 3);
    lineTo(capital, capital.back(), {0.5f, 0.88f}, 1);
    Profile column{capital.back()};
    easeTo(column, {0.5f, 0.88f}, {0.42f, 0.76f}, 4);
    lineTo(column, column.back(), {0.42f, 0.3f}, 1);
    easeTo(column, column.back(), {0.56f, 0.2f}, 4);
    Profile base{column.back()};
    lineTo(base, {0.56f, 0.2f}, {0.66f, 0.2f}, 1);
    arcTo(base, {0.66f, 0.17f}, 0.03f, 90.0f, 0.0f, 2);
    lineTo(base, base.back(), {0.69f, 0.12f}, 1);
    lineTo(base, {0.69f, 0.12f}, {0.8f, 0.12f}, 1);
    arcTo(base, {0.8f, 0.08f}, 0.04f, 90.0f, 0.0f, 3);
    lineTo(base, base.back(), {0.84f, 0.04f}, 1);
    arcTo(base, {0.8f, 0.04f}, 0.04f, 0.0f, -90.0f, 3);
    Profile bottom{base.back()};
    lineTo(bottom, base.back(), {0.0f, 0.0f}, 1);
    Revolution how;
    how.segments = 64;
    how.uv = topDownUv(kStandTextureHalf);
    return revolvedPieces({top, capital, column, base, bottom}, how);
}

}  // namespace content
