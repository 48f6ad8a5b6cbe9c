// The store's showroom in the kitchen: a pedestal on the table to the right of the plate, the
// camera's moves to it and to the wall, the confetti of a purchase, and the selector's two
// little previews. The camera's home pose is 2.78 up and 11.5 in front of the plate.
#include "content/scenes/showroom.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "content/scenes/kitchen_look.h"
#include "content/scenes/node_names.h"
#include "engine/assets/asset_library.h"
#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/particles/particle_effect.h"
#include "engine/render/particles/particle_presets.h"
#include "game/store/ItemAspectUpdate.h"
#include "game/store/plateMakesWay.h"
#include "game/store/storeObjects.h"

namespace content {
namespace {

// Beside the plate (radius 1.44) and clear of its tower, nearer the camera than the plate.
constexpr engine::Vec3 kStandAt{2.75f, 0.0f, -0.9f};
// The stand slides in from the right along the table; a browse sends it back out. Its exit at
// 0.4 reaches the pose its entry has at 0.5, where a new food comes in.
constexpr float kStandOffstage = 4.2f;
constexpr float kStandSwapPose = 2.6f;

// Where the camera (under the dolly) goes, relative to its home pose, and how it turns.
struct CameraPose {
    engine::Vec3 offset;
    float pitch;  // degrees added to the camera's own
    float yaw;
};
// Low and level in front of the stand, so the food stands in the upper half of the screen,
// clear of the store's panel and slide.
constexpr CameraPose kFoodCloseUp{{2.75f, -1.35f, 4.3f}, -4.5f, 0.0f};
constexpr CameraPose kWallCloseUp{{2.0f, 1.0f, 2.6f}, -6.0f, 4.0f};
// The plate slides this far along the table while the camera is at the stand or the wall, out
// of the widest screen's frame (19.5:9 sideways) at both; it is all the way off once the camera
// has gone as far sideways as the wall's close-up takes it.
constexpr float kPlateAside = 6.0f;
constexpr float kCameraMoveSeconds = 1.1f;
// The selector's preview hangs in front of the camera, above the selector's card, tipped
// towards the player so the tops of the foods show.
constexpr engine::Vec3 kPreviewAt{0.0f, 0.55f, 6.5f};
constexpr float kPreviewTilt = 22.0f;

engine::AnimationCurve keys(std::initializer_list<std::pair<float, float>> points) {
    std::vector<engine::Keyframe> frames;
    for (const auto& [time, value] : points) frames.push_back({time, value, 0.0f, 0.0f});
    return engine::AnimationCurve(std::move(frames));
}

// A smooth move from a to b over one play, held at b afterwards.
engine::AnimationCurve ease(float a, float b) {
    const float d = b - a;
    return keys({{0.0f, a}, {0.2f, a + d * 0.1f}, {0.5f, a + d * 0.5f}, {0.8f, a + d * 0.9f}, {1.0f, b}});
}

std::vector<engine::AnimationTrack> cameraMove(const CameraPose& from, const CameraPose& to) {
    std::vector<engine::AnimationTrack> tracks;
    for (int axis = 0; axis < 3; ++axis)
        tracks.push_back({"", engine::animate::localPositionAxis(axis), ease(from.offset[axis], to.offset[axis])});
    tracks.push_back({"", engine::animate::localEulerAxis(0), ease(from.pitch, to.pitch)});
    tracks.push_back({"", engine::animate::localEulerAxis(1), ease(from.yaw, to.yaw)});
    return tracks;
}

void buildCameraMoves(engine::SceneNode& storeMove) {
    auto& anim = storeMove.addComponent<engine::AnimationController>();
    const CameraPose home{{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f};
    anim.addState({"rest", 1.0f, false, cameraMove(home, home), {}, ""});
    const std::pair<const char*, CameraPose> stores[] = {{"foodStore", kFoodCloseUp}, {"wallStore", kWallCloseUp}};
    for (const auto& [store, pose] : stores) {
        const std::string in = std::string(store) + "_closeUp";
        const std::string out = std::string(store) + "_closeUpExit";
        anim.addState({in, kCameraMoveSeconds, false, cameraMove(home, pose), {}, ""});
        anim.addState({out, kCameraMoveSeconds, false, cameraMove(pose, home), {}, "rest"});
        anim.addTransition({"", in, in});
        anim.addTransition({"", out, out});
    }
    anim.setDefaultState("rest");
}

void buildStandMoves(engine::AnimationController& anim) {
    const auto x = engine::animate::localPositionAxis(0);
    const auto spin = engine::animate::localEulerAxis(1);
    anim.addState({"storeDollyEntry",
                   0.9f,
                   false,
                   {{"", x, keys({{0.0f, kStandOffstage}, {0.5f, kStandSwapPose}, {0.85f, -0.08f}, {1.0f, 0.0f}})},
                    {"", spin, keys({{0.0f, -50.0f}, {0.5f, -30.0f}, {0.85f, 2.0f}, {1.0f, 0.0f}})}},
                   {},
                   ""});
    anim.addState({"storeDollyExit",
                   0.9f,
                   false,
                   {{"", x, keys({{0.0f, 0.0f}, {0.1f, -0.06f}, {0.4f, kStandSwapPose}, {1.0f, kStandOffstage}})},
                    {"", spin, keys({{0.0f, 0.0f}, {0.1f, 2.0f}, {0.4f, -30.0f}, {1.0f, -50.0f}})}},
                   {{1.0f, storeObjects::kExitEndEvent}},
                   ""});
    anim.setDefaultState("storeDollyEntry");
}

// Paper confetti in the kitchen's colours, popping over the stand and drifting down.
engine::ParticleSettings confetti() {
    engine::ParticleSettings settings = engine::coinBurstParticles();
    settings.maxParticles = 90;
    settings.burstCount = 90;
    settings.colourA = {0.9f, 0.33f, 0.24f, 1.0f};
    settings.colourB = {0.42f, 0.78f, 0.95f, 1.0f};
    settings.size = {0.06f, 0.12f};
    settings.speed = {2.2f, 4.2f};
    settings.coneAngle = 40.0f;
    settings.gravityScale = 0.35f;
    settings.drag = 0.6f;
    settings.lifetime = {1.2f, 2.0f};
    return settings;
}

// A model with the look of a catalogue item.
void addLook(engine::SceneNode& parent, const char* name, const ItemDetails& item, engine::Vec3 at, float yaw, float pitch = 0.0f) {
    engine::SceneNode& model = parent.createChild(name);
    model.setLocalPosition(at);
    model.setLocalEulerAngles({pitch, yaw, 0.0f});
    auto& renderer = model.addComponent<engine::MeshRenderer>();
    renderer.setMesh(item._mesh);
    renderer.setMaterial(item._material);
    if (item._scale1_5) model.setLocalScale({1.0f, 1.5f, 1.0f});
}

// A preview turns slowly on the spot.
void addTurn(engine::SceneNode& root) {
    auto& anim = root.addComponent<engine::AnimationController>();
    anim.addState({"turn", 8.0f, true, {{"", engine::animate::localEulerAxis(1), keys({{0.0f, 0.0f}, {1.0f, 360.0f}})}}, {}, ""});
    anim.setDefaultState("turn");
}

}  // namespace

Showroom buildShowroom(engine::Scene& scene) {
    engine::AssetLibrary* assets = scene.engine().service<engine::AssetLibrary>();
    Showroom room;
    if (engine::SceneNode* storeMove = scene.find(names::kCameraStoreMove)) {
        buildCameraMoves(*storeMove);
        room.cameraMove = storeMove->getComponent<engine::AnimationController>();
        if (engine::SceneNode* plate = scene.find(names::kPlateLook)) {
            auto& makesWay = plate->addComponent<plateMakesWay>();
            makesWay.cameraMove = storeMove;
            makesWay.cameraTravel = kWallCloseUp.offset.x;
            makesWay.aside = kPlateAside;
        }
    }
    engine::SceneNode* kitchen = scene.find(names::kKitchen);
    if (!kitchen) return room;
    engine::SceneNode& showroom = kitchen->createChild("Showroom");
    showroom.setLocalPosition(kStandAt);
    engine::SceneNode& stand = showroom.createChild("Stand");
    addModel(stand, assets ? assets->mesh("stand") : nullptr, "stand").material().specular = 0.3f;
    room.standMoves = &stand.addComponent<engine::AnimationController>();
    buildStandMoves(*room.standMoves);
    room.stand = &stand;
    room.objects = &stand.createChild("Objects");
    // Nothing of ours stands on it for good: the one model on show is the store's, which it
    // takes away itself.
    room.objects->addComponent<storeObjects>();
    engine::SceneNode& burst = stand.createChild("Confetti");
    auto& effect = burst.addComponent<engine::ParticleEffect>();
    effect.settings = confetti();
    effect.playOnEnable = true;
    room.confetti = &burst;
    burst.setActive(false);
    stand.setActive(false);
    if (engine::SceneNode* camera = scene.find(names::kMainCamera)) {
        engine::SceneNode& preview = camera->createChild("StorePreview");
        preview.setLocalPosition(kPreviewAt);
        preview.setLocalEulerAngles({kPreviewTilt, 0.0f, 0.0f});
        room.previewParent = &preview;
    }
    return room;
}

engine::Template foodPreviewTemplate(std::shared_ptr<const ItemDetailsList> foods) {
    return {"FoodPreview", [foods](engine::SceneNode& root) {
                if (!foods) return;
                addTurn(root);
                // A little tower of three different kinds, as on the plate.
                const auto& items = foods->_itemDetailsList;
                float y = 0.0f;
                int placed = 0;
                for (std::size_t i = 0; i < items.size() && placed < 3; i += items.size() / 3 + 1, ++placed) {
                    addLook(root, "Food", items[i], {0.0f, y, 0.0f}, 40.0f * static_cast<float>(placed));
                    y += items[i]._scale1_5 ? 0.45f : 0.3f;
                }
            }};
}

engine::Template wallpaperPreviewTemplate(std::shared_ptr<const ItemDetailsList> walls) {
    return {"WallpaperPreview", [walls](engine::SceneNode& root) {
                if (!walls || walls->_itemDetailsList.empty()) return;
                addTurn(root);
                // Two light rolls, bigger and tipped towards the player, so their unrolled
                // strips show their patterns instead of an edge.
                const auto& items = walls->_itemDetailsList;
                engine::SceneNode& rolls = root.createChild("Rolls");
                rolls.setLocalScale(engine::Vec3(1.3f));
                addLook(rolls, "Roll", items[0], {0.0f, 0.0f, 0.0f}, -25.0f, 35.0f);
                if (items.size() > 1) addLook(rolls, "Roll2", items[1], {0.1f, 0.36f, 0.25f}, 20.0f, 35.0f);
            }};
}

}  // namespace content
