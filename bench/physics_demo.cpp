// The items' physics on its own: 40 pancakes made from the game's item template drop, one
// every half second, 1 unit above the top of the stack, onto a plate, each pushed down as in
// play until it first touches, held in place 3 s after and immovable 10 landings later; then
// the tower settles for 5 s.
//
//   physics_demo                      headless: prints each landing and the settled tower
//   physics_demo --window             draws it, lit, in a window as it happens
//   physics_demo --screenshot F.png   draws it and saves the last frame
//
// Exits with 1 when a pancake did not land or the tower did not come to rest.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/scenes/item.h"
#include "engine/assets/asset_library.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/window.h"
#include "engine/render/scene/camera_component.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/scene_renderer.h"
#include "engine/render/screenshot.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/store/ItemAspectUpdate.h"

namespace {

// The three timing constants fix the run's length: 40 drops at 0.5 s apart plus 5 s to settle make
// 25 s of game time. The last pancake drops at about 19.5 s, which leaves it some 5.5 s to fall,
// be held in place and come to rest.
constexpr int kDiscCount = 40;
constexpr float kDropInterval = 0.5f;
constexpr float kSettleSeconds = 5.0f;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kPlateTop = 0.07f;
constexpr double kFreezeDelay = playableItemBehaviour::kFreezeDelay;

// What main keeps about each dropped pancake. Both pointers are borrowed from components on the
// instantiated node, so they are read only before engine.shutdown().
struct Disc {
    playableItemBehaviour* item = nullptr;
    engine::RigidBody* body = nullptr;
    double droppedAt = 0.0;
    // Game time of the first touch; a negative value means the pancake has not landed yet.
    double landedAt = -1.0;
};

void buildKitchen(engine::Scene& scene, engine::AssetLibrary& assets) {
    engine::SceneNode& camera = scene.createNode("Camera");
    camera.setLocalPosition({0.0f, 7.0f, -32.0f});
    camera.setLocalEulerAngles({4.0f, 0.0f, 0.0f});
    camera.addComponent<engine::CameraComponent>().fieldOfView = 40.0f;
    scene.createNode("Sun").addComponent<engine::DirectionalLight>();
    // root(1) is the Sun because roots count in creation order and the Camera is root 0. Another
    // root created before the Sun would be turned in its place.
    scene.root(1).setLocalEulerAngles({45.0f, -30.0f, 0.0f});

    engine::SceneNode& plate = scene.createNode("Plate");
    plate.setTag(playableItemBehaviour::kPlateTag);
    auto& look = plate.addComponent<engine::MeshRenderer>();
    look.setMesh(assets.mesh("plate"));
    look.setBaseMap("plate");
    engine::SceneNode& well = plate.createChild("Well");  // the collider's centre
    // The cylinder is kPlateTop high and centred at half of that, so it spans y = 0 to 0.07 and
    // its upper face is where the first pancake lands.
    well.setLocalPosition({0.0f, 0.5f * kPlateTop, 0.0f});
    auto& body = well.addComponent<engine::RigidBody>();
    body.desc.type = engine::BodyType::Static;
    body.desc.collider.shape = engine::CylinderCollider{1.3f, kPlateTop};
    // The collider sits on this child, so the child carries the plate tag as well as its parent.
    well.setTag(playableItemBehaviour::kPlateTag);
}

// Makes one pancake at the given height and releases it last, once its position and look are set.
// The item template must have a playableItemBehaviour and a RigidBody on its root and an
// ItemAspectUpdate somewhere in its tree, as all three are used without a null check.
Disc dropDisc(engine::Engine& engine, engine::AssetLibrary& assets, float height, float x) {
    engine::SceneNode& node = engine.instantiate(content::itemTemplate());
    node.setLocalPosition({x, height, 0.0f});
    engine::SurfaceMaterial golden;
    golden.baseMap = "pancake_golden";
    node.getComponentInChildren<ItemAspectUpdate>()->UpdateAspect(assets.mesh("pancake"), golden, false);
    Disc disc{node.getComponent<playableItemBehaviour>(), node.getComponent<engine::RigidBody>(), engine.time().time()};
    disc.item->dropByClick();
    return disc;
}

// How far the node's up axis leans from the world's.
float tiltDegrees(const engine::SceneNode& node) {
    const float cosine = glm::dot(node.up(), engine::Vec3(0.0f, 1.0f, 0.0f));
    // Rounding can push the dot product of two unit vectors just above 1, where acos returns NaN,
    // hence the clamp.
    return glm::degrees(std::acos(std::min(cosine, 1.0f)));
}

// Height of the pancake's upper face: node height, plus collider offset, plus half the cylinder. A
// node at y = 0.5 with no offset and a cylinder 0.2 high gives 0.6. Tilt is ignored, and std::get
// throws if the collider is not a cylinder.
float topOf(const Disc& disc) {
    const auto& cylinder = std::get<engine::CylinderCollider>(disc.body->desc.collider.shape);
    return disc.item->node().position().y + disc.body->desc.collider.offset.y + 0.5f * cylinder.height;
}

}  // namespace

int main(int argc, char** argv) {
    bool window = false;
    std::string screenshotPath;
    constexpr const char* usage = "usage: physics_demo [--window] [--screenshot FILE.png]\n";
    // The ++i consumes the file name. A --screenshot at the very end has no name to take, so it
    // falls through to the usage text and exit code 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) window = true;
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshotPath = argv[++i];
        else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        } else {
            std::fputs(usage, stderr);
            return 2;
        }
    }

    // Declared before the engine, assets and renderer so that it is destroyed after them. A
    // screenshot needs a window to draw in too, but without --window it stays hidden.
    std::unique_ptr<engine::Window> display;
    if (window || !screenshotPath.empty()) {
        engine::WindowOpenResult opened = engine::Window::open({.title = "Stackorama physics", .visible = window});
        if (!opened.window) {
            std::fprintf(stderr, "physics_demo: no window (%s)\n", opened.error.c_str());
            return 1;
        }
        display = std::move(opened.window);
    }

    // The fixed seed makes the sideways offsets drawn from engine.random() repeat from run to run.
    engine::Engine engine({.seed = 40, .echoLog = false});
    engine::AssetLibrary assets(STACKORAMA_CONTENT_DIR);
    engine.setService<engine::AssetLibrary>(&assets);
    engine::PhysicsSystem physics(engine, content::stackingWorldSettings());
    engine.registerScene("demo", [&](engine::Scene& s) { buildKitchen(s, assets); });
    engine.loadScene("demo");

    std::unique_ptr<engine::SceneRenderer> renderer;
    engine::Viewport viewport;
    if (display) {
        renderer = engine::SceneRenderer::create(&assets);
        if (!renderer) return 1;
        // The hook captures viewport by reference, so the size stored just before runFrame is the
        // one that frame is drawn with.
        engine.setRenderHook([&] { renderer->render(engine, viewport); });
    }

    std::vector<Disc> discs;
    float top = kPlateTop;
    int landings = 0;
    double nextDrop = 0.0;
    const double end = static_cast<double>(kDiscCount * kDropInterval + kSettleSeconds);
    // The loop counts game time, so a headless run need not last 25 s on the clock. Closing the
    // window ends it early, and pancakes still in the air then count as missed.
    while (engine.time().time() < end && !(display && display->shouldClose())) {
        if (static_cast<int>(discs.size()) < kDiscCount && engine.time().time() >= nextDrop) {
            // A well-timed drop: over the stack, within a finger's width of its middle.
            const float x = engine.random().range(-0.03f, 0.03f);
            // The first pancake starts at 0.07 + 1 = 1.07; later ones start 1 above the highest
            // top recorded so far.
            discs.push_back(dropDisc(engine, assets, top + 1.0f, x));
            // Adding to the schedule, not to the current time, keeps drops at 0, 0.5, 1.0 s and so
            // on, without adding up each frame's lateness.
            nextDrop += static_cast<double>(kDropInterval);
        }
        if (display) {
            display->pollEvents();
            viewport = {0, 0, display->framebufferSize().x, display->framebufferSize().y};
        }
        engine.runFrame(kFrameTime);
        for (std::size_t i = 0; i < discs.size(); ++i) {
            Disc& d = discs[i];
            // The check on landedAt lets each pancake raise top and landings only once, however
            // long firstTouch stays set.
            if (d.landedAt < 0.0 && d.item->firstTouch) {
                d.landedAt = engine.time().time();
                top = std::max(top, topOf(d));
                ++landings;
            }
            // As in play: held in place 3 s after landing, immovable 10 landings later.
            if (d.landedAt >= 0.0 && engine.time().time() > d.landedAt + kFreezeDelay)
                d.body->setConstraints(engine::Freeze::Position | engine::Freeze::RotationX | engine::Freeze::RotationY);
            // The index starts at 0 and landings counts the whole tower: with a threshold of 10,
            // index 3 turns kinematic at the 13th landing. All 40 landings reach index 30, so the
            // last nine pancakes stay dynamic.
            if (landings >= static_cast<int>(i) + playableItemBehaviour::kPointsToImmovable) d.body->setKinematic(true);
        }
        if (display) display->swapBuffers();
    }

    int failures = 0;
    // Starts far above any real fall so that the first landed pancake replaces it.
    float fastest = 1e9f;
    float slowest = 0.0f;
    float tilt = 0.0f;
    float speed = 0.0f;
    for (std::size_t i = 0; i < discs.size(); ++i) {
        const Disc& d = discs[i];
        if (d.landedAt < 0.0) {
            std::printf("pancake %zu never touched down\n", i + 1);
            ++failures;
            continue;
        }
        const float fall = static_cast<float>(d.landedAt - d.droppedAt);
        fastest = std::min(fastest, fall);
        slowest = std::max(slowest, fall);
        tilt = std::max(tilt, tiltDegrees(d.item->node()));
        speed = std::max(speed, glm::length(d.body->velocity()));
    }
    std::printf(
        "%zu pancakes dropped, %d missed; falls took %.3f to %.3f s; tower %.3f high, "
        "tilt <= %.2f deg, fastest still moving %.4f units/s\n",
        discs.size(), failures, static_cast<double>(fastest), static_cast<double>(slowest), static_cast<double>(top),
        static_cast<double>(tilt), static_cast<double>(speed));
    // Tested after the summary is printed, so the "missed" figure there counts only pancakes that
    // never landed.
    if (speed > 0.01f) ++failures;

    if (!screenshotPath.empty() && engine::writePng(screenshotPath, engine::readPixels(viewport)))
        std::printf("saved %s\n", screenshotPath.c_str());
    engine.shutdown();
    return failures == 0 ? 0 : 1;
}
