#include "content/scenes/kitchen.h"

#include <memory>
#include <utility>

#include "content/scenes/item.h"
#include "content/scenes/kitchen_look.h"
#include "content/scenes/node_names.h"
#include "engine/assets/asset_library.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_volume.h"
#include "engine/render/scene/camera_component.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "game/flow/devicePerformanceController.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/cameraFraming.h"
#include "game/store/ItemAspectUpdate.h"
#include "game/store/tableController.h"
#include "game/store/wallController.h"

namespace content {
namespace {

// The look of the kitchen: honey-coloured morning light from the upper right and a warm
// ambient fill, seen from in front of the table, a little above the plate.
constexpr glm::vec3 kSunColour{1.0f, 0.9f, 0.76f};
constexpr float kSunIntensity = 1.05f;
constexpr glm::vec3 kAmbient{0.56f, 0.5f, 0.45f};
constexpr glm::vec3 kSunAngles{48.0f, -28.0f, 0.0f};
constexpr glm::vec4 kBackdrop{0.96f, 0.88f, 0.76f, 1.0f};  // behind everything, never really seen
constexpr glm::vec3 kDollyRest{0.0f, 1.1f, -11.5f};        // from the rig, which rests at y = 1.678

// ---- Physics ----------------------------------------------------------------------------------
//
// Items land in the plate's well at y = 0.07, and those that fall past its rim land on the table
// top at y = 0 or fall beyond it. The off-limit volume fills everything from just above the
// table top down past the depth where fallen items are taken away, so an item on the table or
// below it is inside, while one resting in the well or on the stack stays 0.04 above it.
constexpr engine::CylinderCollider kPlateWell{1.44f, 0.14f};  // centred on y = 0: top at 0.07
constexpr float kOffLimitTop = 0.03f;
constexpr float kOffLimitDepth = 12.0f;
constexpr float kOffLimitHalfWidth = 30.0f;
// The table model's top slab.
constexpr glm::vec3 kTableTopHalf{4.5f, 0.11f, 2.075f};
constexpr glm::vec3 kTableTopCentre{0.0f, -0.11f, -0.525f};

void addStaticBody(engine::SceneNode& node, engine::Collider collider) {
    auto& body = node.addComponent<engine::RigidBody>();
    body.desc.type = engine::BodyType::Static;
    body.desc.collider = std::move(collider);
}

struct Models {
    engine::AssetLibrary* assets = nullptr;
    std::shared_ptr<const engine::MeshData> mesh(const char* name) const { return assets ? assets->mesh(name) : nullptr; }
};

void buildCameraRig(engine::Scene& scene) {
    engine::SceneNode& rig = scene.createNode(names::kCameraRig);
    rig.setLocalPosition({0.0f, Gameplay::cameraGoTo_startValue(), 0.0f});
    engine::SceneNode& dolly = rig.createChild("Dolly");
    dolly.setLocalPosition(kDollyRest);
    // The store's move into the showroom animates a node of its own, so it neither fights the
    // rig following the tower nor the dolly's landing bounce.
    engine::SceneNode& storeMove = dolly.createChild("StoreMove");
    engine::SceneNode& camera = storeMove.createChild("Main Camera");
    auto& lens = camera.addComponent<engine::CameraComponent>();
    lens.clearColour = kBackdrop;
    camera.addComponent<cameraFraming>();  // after the lens it sets
}

void buildLight(engine::Scene& scene) {
    engine::SceneNode& sun = scene.createNode(names::kKeyLight);
    sun.setLocalEulerAngles(kSunAngles);
    auto& light = sun.addComponent<engine::DirectionalLight>();
    light.colour = kSunColour;
    light.intensity = kSunIntensity;
    light.ambient = kAmbient;
}

engine::Template wallTemplate(const Models& models) {
    return {"Wall", [mesh = models.mesh("wall")](engine::SceneNode& wall) {
                // A matt surface: a shine this size would read as a wet wall.
                addModel(wall, mesh, "").material().specular = 0.0f;
            }};
}

engine::Template tableTemplate(const Models& models) {
    return {"Table", [mesh = models.mesh("table")](engine::SceneNode& table) {
                addModel(table, mesh, "table_wood").material().specular = 0.12f;
                addStaticBody(table, {engine::BoxCollider{kTableTopHalf}, kTableTopCentre});
                addCupboards(table);
            }};
}

engine::Template wallpaperRollTemplate(const Models& models) {
    return {"WallpaperRoll", [mesh = models.mesh("wallpaper_roll")](engine::SceneNode& roll) {
                // The store gives it the look of each wallpaper browsed.
                engine::MeshRenderer& renderer = addModel(roll, mesh, "");
                auto& aspect = roll.addComponent<ItemAspectUpdate>();
                aspect._modelMeshFilter = &renderer;
                aspect._modelMeshRenderer = &renderer;
            }};
}

}  // namespace

void buildKitchen(engine::Scene& scene, engine::SceneNode& gameControllerNode) {
    const Models models{scene.engine().service<engine::AssetLibrary>()};
    buildCameraRig(scene);
    buildLight(scene);

    engine::SceneNode& kitchen = scene.createNode(names::kKitchen);
    kitchen.addComponent<devicePerformanceController>();
    engine::SceneNode& plate = kitchen.createChild("Plate");
    plate.setTag("plate");
    addStaticBody(plate, {kPlateWell, {0.0f, 0.0f, 0.0f}});
    // The look apart from the body, so the showroom can move it out of its way.
    engine::SceneNode& plateLook = plate.createChild("Look");
    addModel(plateLook, models.mesh("plate"), "plate").material().specular = 0.5f;
    addPlateShadow(plateLook);
    engine::SceneNode& offLimit = kitchen.createChild("OffLimit");
    offLimit.setTag("offLlimit");
    offLimit.addComponent<engine::TriggerVolume>().collider = {
        engine::BoxCollider{{kOffLimitHalfWidth, kOffLimitDepth * 0.5f, kOffLimitHalfWidth}},
        {0.0f, kOffLimitTop - kOffLimitDepth * 0.5f, 0.0f}};
    engine::SceneNode& wallParent = kitchen.createChild("WallParent");
    engine::SceneNode& tableParent = kitchen.createChild("TableParent");

    auto& wall = gameControllerNode.addComponent<wallController>();
    wall._wallPrefab = wallTemplate(models);
    wall._wallSceneParent = &wallParent;
    wall._wallpapersListScriptableObject = loadCatalogueOrQuit(scene.engine(), CatalogueKind::Wallpapers);
    wall._wallpaperRollPrefab = wallpaperRollTemplate(models);
    auto& table = gameControllerNode.addComponent<tableController>();
    table._tablePrefab = tableTemplate(models);
    table._tableSceneParent = &tableParent;
}

}  // namespace content
