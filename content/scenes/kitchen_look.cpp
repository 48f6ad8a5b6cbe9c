#include "content/scenes/kitchen_look.h"

#include <utility>

#include "engine/core/node.h"
#include "engine/render/primitive_meshes.h"

namespace content {

engine::MeshRenderer& addModel(engine::SceneNode& node, std::shared_ptr<const engine::MeshData> mesh, const char* texture) {
    auto& renderer = node.addComponent<engine::MeshRenderer>();
    renderer.setMesh(std::move(mesh));
    renderer.setBaseMap(texture);
    return renderer;
}

namespace {

// The table stands against the wall as a kitchen counter: below its top, a row of drawers and
// cupboard doors in the same wood, each cut from a stretch of one plank of the texture so no
// plank joint runs across a door, with dark gaps between them and a brass knob on each.
constexpr float kFrontZ = -2.42f;      // the doors, just behind the top's front edge
constexpr float kFrontTop = -0.2f;     // just under the top
constexpr float kFrontBottom = -7.0f;  // out of sight even while the camera is pushed back
constexpr float kDoorWidth = 2.2f;
constexpr int kDoorCount = 4;
constexpr float kDrawerHeight = 0.62f;
constexpr float kGap = 0.04f;
constexpr glm::vec4 kDoorShade{0.8f, 0.72f, 0.65f, 1.0f};  // the fronts face away from the light
constexpr glm::vec4 kGapShade{0.18f, 0.1f, 0.05f, 1.0f};
constexpr glm::vec4 kBrass{0.85f, 0.66f, 0.32f, 1.0f};

// A stretch of one plank of the wood texture: u along the grain, v across it.
struct Plank {
    float u0, u1, v0, v1;
};
// One jointless stretch per row of planks.
constexpr Plank kPlanks[kDoorCount] = {
    {0.08f, 0.98f, 0.51f, 0.74f}, {0.4f, 0.98f, 0.76f, 0.99f}, {0.05f, 0.98f, 0.26f, 0.49f}, {0.15f, 0.98f, 0.01f, 0.24f}};

// A panel facing the camera (-Z) showing that plank, its grain across the panel or, upright, up it.
std::shared_ptr<const engine::MeshData> woodPanel(glm::vec2 size, Plank plank, bool upright) {
    const glm::vec3 normal{0.0f, 0.0f, -1.0f};
    const float x = size.x * 0.5f;
    const float y = size.y * 0.5f;
    const auto grain = [&](float along, float across) {
        return upright ? glm::vec2(plank.u0 + (plank.u1 - plank.u0) * along, plank.v0 + (plank.v1 - plank.v0) * across)
                       : glm::vec2(plank.u0 + (plank.u1 - plank.u0) * across, plank.v0 + (plank.v1 - plank.v0) * along);
    };
    auto mesh = std::make_shared<engine::MeshData>();
    // Corners clockwise from the lower left, as seen from the camera.
    mesh->vertices = {{{-x, -y, 0.0f}, normal, grain(0.0f, 0.0f)},
                      {{-x, y, 0.0f}, normal, grain(1.0f, 0.0f)},
                      {{x, y, 0.0f}, normal, grain(1.0f, 1.0f)},
                      {{x, -y, 0.0f}, normal, grain(0.0f, 1.0f)}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

engine::MeshRenderer& addPart(engine::SceneNode& parent, const char* name, glm::vec3 position, std::shared_ptr<const engine::MeshData> mesh,
                              const char* texture, glm::vec4 colour) {
    engine::SceneNode& node = parent.createChild(name);
    node.setLocalPosition(position);
    auto& renderer = addModel(node, std::move(mesh), texture);
    renderer.material().colour = colour;
    renderer.material().specular = 0.08f;
    return renderer;
}

void addKnob(engine::SceneNode& parent, const std::shared_ptr<const engine::MeshData>& knob, glm::vec3 position) {
    engine::SceneNode& node = parent.createChild("Knob");
    node.setLocalPosition(position);
    node.setLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the knob's axis points at the camera
    auto& renderer = addModel(node, knob, "");
    renderer.material().colour = kBrass;
    renderer.material().specular = 0.9f;
    renderer.material().shininess = 40.0f;
}

// Soft shade where light is blocked: rings of faint, unlit dark layered on one another, darkest
// where most of them overlap, since our renderer draws no shadows.
constexpr glm::vec4 kShade{0.16f, 0.08f, 0.03f, 0.0f};
constexpr int kWallShadowSteps = 10;
constexpr float kWallShadowHeight = 0.45f;
constexpr float kWallFace = 1.59f;    // just in front of the wall, which the wall controller puts at z = 1.6
constexpr float kShadowWidth = 9.0f;  // the table's width

void addShade(engine::SceneNode& parent, const char* name, std::shared_ptr<const engine::MeshData> mesh, glm::vec3 position, float alpha) {
    engine::SceneNode& node = parent.createChild(name);
    node.setLocalPosition(position);
    auto& renderer = addModel(node, std::move(mesh), "");
    renderer.material().colour = kShade + glm::vec4(0.0f, 0.0f, 0.0f, alpha);
    renderer.material().unlit = true;
    renderer.material().transparent = true;
}

// Along the wall just above the table, and on the cupboards under the overhanging top.
void addCounterShadows(engine::SceneNode& table) {
    for (int step = 1; step <= kWallShadowSteps; ++step) {
        const float height = kWallShadowHeight * static_cast<float>(step) / kWallShadowSteps;
        addShade(table, "WallShadow", std::make_shared<const engine::MeshData>(engine::makeQuad(kShadowWidth, height)),
                 {0.0f, height * 0.5f, kWallFace}, 0.22f / kWallShadowSteps);
    }
    for (const float height : {0.1f, 0.22f, 0.4f})
        addShade(table, "LedgeShadow", std::make_shared<const engine::MeshData>(engine::makeQuad(kShadowWidth, height)),
                 {0.0f, kFrontTop - height * 0.5f, kFrontZ - 0.04f}, 0.12f);
}

}  // namespace

// Under the plate, reaching a little beyond its foot.
void addPlateShadow(engine::SceneNode& plate) {
    for (const float radius : {1.64f, 1.58f, 1.53f, 1.49f})
        addShade(plate, "PlateShadow", std::make_shared<const engine::MeshData>(engine::makeCylinder(radius, 0.0f, 72)),
                 {0.0f, 0.003f, 0.0f}, 0.09f);
}

void addCupboards(engine::SceneNode& table) {
    const float width = kDoorWidth * kDoorCount;
    const float height = kFrontTop - kFrontBottom;
    addPart(table, "Carcass", {0.0f, kFrontTop - height * 0.5f, kFrontZ + 0.02f},
            std::make_shared<const engine::MeshData>(engine::makeQuad(width + kGap, height)), "", kGapShade);
    const auto knob = std::make_shared<const engine::MeshData>(engine::makeCylinder(0.07f, 0.06f, 20));
    const float drawerY = kFrontTop - kDrawerHeight * 0.5f;
    const float doorHeight = kFrontTop - kDrawerHeight - kFrontBottom;
    const float doorY = kFrontBottom + doorHeight * 0.5f;
    for (int i = 0; i < kDoorCount; ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(kDoorCount - 1)) * kDoorWidth;
        const Plank plank = kPlanks[i];
        addPart(table, "Drawer", {x, drawerY, kFrontZ}, woodPanel({kDoorWidth - kGap, kDrawerHeight - kGap}, plank, false), "table_wood",
                kDoorShade);
        addPart(table, "Door", {x, doorY, kFrontZ}, woodPanel({kDoorWidth - kGap, doorHeight - kGap}, plank, true), "table_wood",
                kDoorShade);
        addKnob(table, knob, {x, drawerY, kFrontZ - 0.03f});
        // Doors open away from the middle, so their knobs sit by the middle.
        const float inner = x < 0.0f ? 0.5f : -0.5f;
        addKnob(table, knob, {x + inner * (kDoorWidth - 0.35f), kFrontTop - kDrawerHeight - 0.35f, kFrontZ - 0.03f});
    }
    addCounterShadows(table);
}

}  // namespace content
