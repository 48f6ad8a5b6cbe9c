#include "content/scenes/item.h"

#include <string>
#include <utility>

#include "content/scenes/round.h"
#include "engine/assets/asset_library.h"
#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particles/particle_effect.h"
#include "engine/render/particles/particle_presets.h"
#include "engine/render/scene/mesh_renderer.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/gameplay/crown.h"
#include "game/gameplay/crownRest.h"
#include "game/gameplay/foodRotate.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/store/ItemAspectUpdate.h"

namespace content {
namespace {

// ---- Physics ----------------------------------------------------------------------------------
//
// A food is an upright cylinder fitted to its model (ItemAspectUpdate), with kFirmShare of its
// radius: only a food's middle bears weight, so one resting further off the food below tips
// off, and a sloppy drop can lose the round. A mass of 10 turns the push of 300 into a quick
// drop that still reads (about 13 frames from 1 unit up, landing at 7 units/s), gentle enough
// on the items below that the stack neither rocks nor creeps; lighter items hit the stack too
// hard for it to stay straight. No linear drag: an item that falls
// past the plate must reach the depth limit at full fall. The round sets each item's static
// friction (0.5 falling to 0.1); the dynamic friction sits at that floor, so static friction
// alone decides whether a resting item holds, and one that has started to slide off the rim
// of the item below is never caught again half-way.
constexpr float kItemMass = 10.0f;
constexpr float kItemLinearDrag = 0.0f;
constexpr float kItemAngularDrag = 0.05f;
constexpr float kItemDynamicFriction = 0.1f;
constexpr float kFirmShare = 0.6f;
constexpr engine::CylinderCollider kDefaultFood{0.88f * kFirmShare, 0.3f};

// ---- Look -------------------------------------------------------------------------------------
// The pivot sits at the item's underside, so a squash stays on the food below it.
constexpr float kPivotHeight = -0.13f;

engine::AnimationCurve keys(std::initializer_list<std::pair<float, float>> points) {
    std::vector<engine::Keyframe> frames;
    for (const auto& [time, value] : points) frames.push_back({time, value, 0.0f, 0.0f});
    return engine::AnimationCurve(std::move(frames));
}

std::function<void(engine::SceneNode&, float)> heightScale() {
    return [](engine::SceneNode& n, float v) { n.setLocalScale({n.localScale().x, v, n.localScale().z}); };
}
std::function<void(engine::SceneNode&, float)> widthScale() {
    return [](engine::SceneNode& n, float v) { n.setLocalScale({v, n.localScale().y, v}); };
}

engine::AnimationTrack pivotTrack(std::function<void(engine::SceneNode&, float)> apply, engine::AnimationCurve curve) {
    return {"Pivot", std::move(apply), std::move(curve)};
}

// Rest; a nervous shake when hurried (at speed 3 when very late); a stretch as it drops; a
// squash on landing; a wobble when the next item lands on it.
void addAnimations(engine::AnimationController& anim) {
    anim.addState({"idle",
                   1.0f,
                   true,
                   {pivotTrack(heightScale(), keys({{0.0f, 1.0f}})), pivotTrack(widthScale(), keys({{0.0f, 1.0f}})),
                    pivotTrack(engine::animate::localEulerAxis(2), keys({{0.0f, 0.0f}})),
                    pivotTrack(engine::animate::localPositionAxis(0), keys({{0.0f, 0.0f}}))},
                   {},
                   ""});
    anim.addState(
        {"hurry",
         0.24f,
         true,
         {pivotTrack(engine::animate::localEulerAxis(2), keys({{0.0f, 0.0f}, {0.25f, 4.0f}, {0.5f, 0.0f}, {0.75f, -4.0f}, {1.0f, 0.0f}})),
          pivotTrack(engine::animate::localPositionAxis(0), keys({{0.0f, 0.0f}, {0.25f, 0.02f}, {0.75f, -0.02f}, {1.0f, 0.0f}}))},
         {},
         ""});
    anim.addState({"down",
                   0.2f,
                   false,
                   {pivotTrack(heightScale(), keys({{0.0f, 1.0f}, {0.5f, 1.12f}, {1.0f, 1.06f}})),
                    pivotTrack(widthScale(), keys({{0.0f, 1.0f}, {0.5f, 0.94f}, {1.0f, 0.97f}})),
                    pivotTrack(engine::animate::localEulerAxis(2), keys({{0.0f, 0.0f}})),
                    pivotTrack(engine::animate::localPositionAxis(0), keys({{0.0f, 0.0f}}))},
                   {},
                   ""});
    anim.addState({"touchBase",
                   0.4f,
                   false,
                   {pivotTrack(heightScale(), keys({{0.0f, 1.0f}, {0.2f, 0.7f}, {0.5f, 1.1f}, {0.75f, 0.96f}, {1.0f, 1.0f}})),
                    pivotTrack(widthScale(), keys({{0.0f, 1.0f}, {0.2f, 1.14f}, {0.5f, 0.96f}, {0.75f, 1.02f}, {1.0f, 1.0f}}))},
                   {},
                   "idle"});
    anim.addState({"wave",
                   0.7f,
                   false,
                   {pivotTrack(engine::animate::localEulerAxis(2),
                               keys({{0.0f, 0.0f}, {0.15f, 5.0f}, {0.35f, -4.0f}, {0.55f, 2.5f}, {0.8f, -1.0f}, {1.0f, 0.0f}}))},
                   {},
                   "idle"});
    anim.setDefaultState("idle");
    // Listed by priority: a landing wins over a drop seen in the same frame.
    for (const char* trigger : {"touchBase", "down", "wave"}) anim.addTransition({"", trigger, trigger});
    anim.addTransition({"", "_hurryUp", "hurry"});
}

engine::ParticleEffect& addEffect(engine::SceneNode& parent, const char* name, engine::ParticleSettings settings, float height) {
    engine::SceneNode& node = parent.createChild(name);
    node.setLocalPosition({0.0f, height, 0.0f});
    auto& effect = node.addComponent<engine::ParticleEffect>();
    effect.settings = settings;
    return effect;
}

// The pivot and the model under it, which every copy of a food shows.
ItemAspectUpdate& buildItemLook(engine::SceneNode& root) {
    engine::SceneNode& pivot = root.createChild("Pivot");
    pivot.setLocalPosition({0.0f, kPivotHeight, 0.0f});
    engine::SceneNode& model = pivot.createChild("Model");
    model.setLocalPosition({0.0f, -kPivotHeight, 0.0f});
    auto& renderer = model.addComponent<engine::MeshRenderer>();
    auto& aspect = model.addComponent<ItemAspectUpdate>();
    aspect._modelMeshFilter = &renderer;
    aspect._modelMeshRenderer = &renderer;
    model.addComponent<foodRotate>();
    return aspect;
}

void buildItem(engine::SceneNode& root) {
    root.setTag(playableItemBehaviour::kTag);

    auto& body = root.addComponent<engine::RigidBody>();
    body.desc.type = engine::BodyType::Kinematic;
    body.desc.mass = kItemMass;
    body.desc.linearDrag = kItemLinearDrag;
    body.desc.angularDrag = kItemAngularDrag;
    body.desc.collider.shape = kDefaultFood;
    body.desc.material = {0.5f, kItemDynamicFriction, 0.0f};

    addAnimations(root.addComponent<engine::AnimationController>());
    auto& item = root.addComponent<playableItemBehaviour>();
    ItemAspectUpdate& aspect = buildItemLook(root);
    aspect._fittedBody = &body;
    aspect._fittedRadiusShare = kFirmShare;

    engine::ParticleSettings trail = engine::fallingTrailParticles();
    trail.looping = false;  // the fall lasts a fraction of a second
    trail.duration = 0.35f;
    item.partSys.velocityFall = &addEffect(root, "VelocityFall", trail, 0.0f);
    item.partSys.hit = &addEffect(root, "Hit", engine::hitPuffParticles(), kPivotHeight);
}

// On the stand a food turns slowly, showing every side; a purchase makes it hop and spin.
void buildShowroomItem(engine::SceneNode& root) {
    auto& anim = root.addComponent<engine::AnimationController>();
    anim.addState({"turn", 9.0f, true, {pivotTrack(engine::animate::localEulerAxis(1), keys({{0.0f, 0.0f}, {1.0f, 360.0f}}))}, {}, ""});
    anim.addState({"buyIntro",
                   0.9f,
                   false,
                   {pivotTrack(engine::animate::localPositionAxis(1),
                               keys({{0.0f, kPivotHeight}, {0.35f, kPivotHeight + 0.6f}, {0.7f, kPivotHeight}, {1.0f, kPivotHeight}})),
                    pivotTrack(engine::animate::localEulerAxis(1), keys({{0.0f, 0.0f}, {0.7f, 720.0f}, {1.0f, 720.0f}})),
                    pivotTrack(heightScale(), keys({{0.0f, 1.0f}, {0.7f, 1.0f}, {0.8f, 0.75f}, {1.0f, 1.0f}}))},
                   {},
                   "turn"});
    anim.setDefaultState("turn");
    anim.addTransition({"", "buyIntro", "buyIntro"});
    buildItemLook(root);
}

// The round places the crown 1.4 above the top item's middle and looks a little below it; the
// crown (0.41 tall) is drawn 1.0 under that place, on the top of a standing stack (a pancake's
// top is 0.15 above its middle), and set down on the pile once the physics finds what stands there.
constexpr float kCrownRestsBelow = 1.0f;

void buildCrown(engine::SceneNode& root) {
    root.addComponent<crown>();
    engine::SceneNode& look = root.createChild("Look");
    look.setLocalPosition({0.0f, -kCrownRestsBelow, 0.0f});
    look.addComponent<crownRest>();
    auto& renderer = look.addComponent<engine::MeshRenderer>();
    if (engine::AssetLibrary* assets = engine::Engine::active()->service<engine::AssetLibrary>()) renderer.setMesh(assets->mesh("crown"));
    renderer.setBaseMap("crown_gold");
}

}  // namespace

engine::Template itemTemplate() { return {"PlayableItem", buildItem}; }

engine::Template showroomItemTemplate() { return {"ShowroomItem", buildShowroomItem}; }

engine::Template crownTemplate() { return {"Crown", buildCrown}; }

engine::WorldSettings stackingWorldSettings() {
    // Eight substeps keep a falling item's travel per substep under a tenth of its thickness;
    // forty solver iterations let a fresh landing settle a stack of fifty in one step.
    return {.substepCount = 8, .solverIterations = 40};
}

std::shared_ptr<const ItemDetailsList> loadCatalogueOrQuit(engine::Engine& engine, CatalogueKind kind) {
    engine::AssetLibrary* assets = engine.service<engine::AssetLibrary>();
    if (!assets) return nullptr;
    CatalogueLoad load = loadCatalogue(kind, *assets);
    if (!load.list) {
        // Saved ownership and choices are ids into the catalogue: better no game than a wrong one.
        engine.log().write("<color=red>" + load.error + "</color>");
        engine.requestQuit(1);
    }
    return load.list;
}

void buildItems(engine::Scene& scene) {
    auto& generator = roundNode(scene).addComponent<PlayableItemsController>();
    generator._playableItemsListScriptableObject = loadCatalogueOrQuit(scene.engine(), CatalogueKind::Foods);
    generator._playableItemPrefab = itemTemplate();
    generator._showroomItemPrefab = showroomItemTemplate();
}

}  // namespace content
