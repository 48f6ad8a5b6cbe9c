// Mesh renderers, the camera and the light as game code uses them, without GL.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/screen.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/scene/camera_component.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/scene_view.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

// Serves for world units and for pixels alike.
constexpr float kTolerance = 1e-3f;

void expectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Works in the fixture engine's active scene. The cube has side 1 and is centred on the origin,
// and one copy of its data is shared by the renderers that addRenderer makes.
class SceneComponents : public testing_support::EngineFixture {
protected:
    Scene& scene = *engine.activeScene();
    std::shared_ptr<const MeshData> cube = std::make_shared<const MeshData>(makeCube(1.0f));

    MeshRenderer& addRenderer(const char* name) {
        auto& renderer = scene.createNode(name).addComponent<MeshRenderer>();
        renderer.setMesh(cube);
        return renderer;
    }
    // Gathers a new view on each call, so the count shows the scene as it is now. Without a camera
    // the view looks from the origin, which lies inside a cube left at its default position, so
    // such a cube is not culled.
    std::size_t drawnCount() {
        SceneView view;
        view.gather(engine, currentScreenViewport());
        return view.meshes().size();
    }
};

TEST_F(SceneComponents, EachRendererChangesOnlyItsOwnMaterial) {
    SurfaceMaterial wallpaper;
    wallpaper.baseMap = "wallpaper_mint_polka";
    wallpaper.baseMapScale = {12.0f, 12.0f};
    MeshRenderer& left = addRenderer("left");
    MeshRenderer& right = addRenderer("right");
    left.setMaterial(wallpaper);
    right.setMaterial(wallpaper);

    // The setters and the reference from material() all change the left renderer's own copy. The
    // right one is then compared with the material both were given.
    left.setBaseMap("wallpaper_navy_diamonds");
    left.setTextureScale({3.0f, 2.0f});
    left.setTextureOffset({0.5f, 0.0f});
    left.material().colour = {1.0f, 0.0f, 0.0f, 1.0f};

    EXPECT_EQ(left.baseMapName(), "wallpaper_navy_diamonds");
    EXPECT_EQ(left.textureScale(), Vec2(3.0f, 2.0f));
    EXPECT_EQ(left.textureOffset(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(right.material(), wallpaper) << "the other renderer keeps the material it was given";
    EXPECT_EQ(left.mesh(), right.mesh()) << "meshes stay shared";
}

// The two are different types, so their defaults are compared field by field. If one default is
// changed, the other has to follow or this fails. An empty base map name stands for no texture.
TEST_F(SceneComponents, SurfaceMaterialStartsLikeARendererMaterial) {
    const SurfaceMaterial surface;
    const Material material;
    EXPECT_EQ(surface.colour, material.colour);
    EXPECT_EQ(surface.baseMapScale, material.baseMapScale);
    EXPECT_EQ(surface.baseMapOffset, material.baseMapOffset);
    EXPECT_EQ(surface.unlit, material.unlit);
    EXPECT_EQ(surface.transparent, material.transparent);
    EXPECT_EQ(surface.specular, material.specular);
    EXPECT_EQ(surface.shininess, material.shininess);
    EXPECT_TRUE(surface.baseMap.empty());
}

TEST_F(SceneComponents, RenderersAreDrawnOnlyWhileEnabledActiveAndGivenAMesh) {
    SceneNode& parent = scene.createNode("parent");
    auto& renderer = parent.createChild("child").addComponent<MeshRenderer>();
    EXPECT_FALSE(renderer.visible()) << "no mesh yet";
    renderer.setMesh(cube);
    EXPECT_TRUE(renderer.visible());
    EXPECT_EQ(drawnCount(), 1u);

    // The child itself stays active and enabled; its parent alone is enough to hide it.
    parent.setActive(false);
    EXPECT_FALSE(renderer.visible());
    EXPECT_EQ(drawnCount(), 0u);
    parent.setActive(true);
    renderer.setEnabled(false);
    EXPECT_EQ(drawnCount(), 0u);
    renderer.setEnabled(true);
    renderer.setMesh(std::make_shared<const MeshData>());
    EXPECT_EQ(drawnCount(), 0u) << "empty mesh data";
    renderer.setMesh(cube);
    EXPECT_EQ(drawnCount(), 1u);
    // Takes the child and its renderer along, so `renderer` must not be used after this. One frame
    // is run before counting, to let the removal take effect.
    engine.destroy(parent);
    stepFrames(1);
    EXPECT_EQ(drawnCount(), 0u);
}

TEST_F(SceneComponents, BoundsFollowTheMeshAndTheNode) {
    MeshRenderer& renderer = addRenderer("box");
    expectNear(renderer.localBounds().min, Vec3(-0.5f), "local min");
    expectNear(renderer.localBounds().max, Vec3(0.5f), "local max");
    // The scale makes the half extents (1, 0.5, 0.5), and the quarter turn about Y swaps X and Z
    // to give (0.5, 0.5, 1). Around the centre (1, 2, 3) that is (0.5, 1.5, 2) to (1.5, 2.5, 4),
    // so z = 3.9 is inside and 4.1 outside.
    renderer.node().setLocalPosition({1.0f, 2.0f, 3.0f});
    renderer.node().setLocalScale({2.0f, 1.0f, 1.0f});
    renderer.node().setLocalEulerAngles({0.0f, 90.0f, 0.0f});  // the long side now runs along Z
    const Bounds world = renderer.worldBounds();
    expectNear(world.min, {0.5f, 1.5f, 2.0f}, "world min");
    expectNear(world.max, {1.5f, 2.5f, 4.0f}, "world max");
    EXPECT_TRUE(world.contains({1.0f, 2.0f, 3.9f}));
    EXPECT_FALSE(world.contains({1.0f, 2.0f, 4.1f}));
}

// At 540x960 with a 60° vertical field of view, a point at depth d on the top edge is
// d * tan(30°) above the axis, and on the left edge d * tan(30°) * 540 / 960 to the left.
const float kHalfHeight = std::tan(glm::radians(30.0f));
// About 0.325 units at depth 1, against 0.577 for the half height. The table below uses both
// constants in its initialisers, so they have to be defined above it.
const float kHalfWidth = kHalfHeight * 540.0f / 960.0f;

// One camera pose, and a world point with the screen point it should land on. Screen x and y are
// pixels from the bottom-left corner, and z is the depth along the camera's view.
struct ProjectionCase {
    const char* what;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    Vec3 world;
    Vec3 screen;
};

// For the left edge, depth 5 gives x = -5 * 0.325 = -1.62, which lands on pixel 0. The point
// behind the camera lies to the right, but dividing by its depth of -1 mirrors it to the left
// edge. Its negative z is what tells callers it is not in front.
const ProjectionCase kProjectionCases[] = {
    {"centre", {0, 1, -10}, {0, 0, 0}, {0, 1, 0}, {270, 480, 10}},
    {"top edge", {0, 1, -10}, {0, 0, 0}, {0, 1 + 10 * kHalfHeight, 0}, {270, 960, 10}},
    {"left edge", {0, 1, -10}, {0, 0, 0}, {-5 * kHalfWidth, 1, -5}, {0, 480, 5}},
    {"bottom-right corner", {0, 0, 0}, {0, 0, 0}, {2 * kHalfWidth, -2 * kHalfHeight, 2}, {540, 0, 2}},
    {"behind the camera", {0, 0, 0}, {0, 0, 0}, {kHalfWidth, 0, -1}, {0, 480, -1}},
    // Pitched 90° down, the camera looks along -Y and its up is +Z.
    {"looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, 10 * kHalfHeight}, {270, 960, 10}},
    // Turned 90° right, it looks along +X and its right is -Z.
    {"turned right", {0, 0, 0}, {0, 90, 0}, {4, 0, -4 * kHalfWidth}, {540, 480, 4}},
};

TEST_F(SceneComponents, CameraProjectsLikeTheCameraMathsOnThe540By960Screen) {
    SceneNode& node = scene.createNode("camera");
    auto& camera = node.addComponent<CameraComponent>();
    for (const ProjectionCase& c : kProjectionCases) {
        node.setLocalPosition(c.cameraPosition);
        node.setLocalEulerAngles(c.cameraEuler);
        // The component projects through the current screen, whose default is 540x960, and the
        // plain Camera is given that viewport by hand. Both have to agree with the table.
        expectNear(camera.worldToScreenPoint(c.world), c.screen, c.what);
        const Camera maths = camera.camera({0, 0, 540, 960});
        expectNear(maths.worldToScreenPoint(c.world), c.screen, c.what);
        // The way back is checked only for points in front of the camera, so the mirrored row is
        // skipped.
        if (c.screen.z > 0.0f) expectNear(camera.screenToWorldPoint(c.screen), c.world, c.what);
    }
}

TEST_F(SceneComponents, CameraUsesItsWorldPoseAndTheCurrentScreen) {
    SceneNode& rig = scene.createNode("rig");
    // The height comes from the parent and the distance from the child. Only when both are
    // combined does the point land in the centre at depth 10.
    rig.setLocalPosition({0.0f, 1.678f, 0.0f});
    SceneNode& dolly = rig.createChild("dolly");
    dolly.setLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = dolly.addComponent<CameraComponent>();
    expectNear(camera.worldToScreenPoint({0.0f, 1.678f, 0.0f}), {270, 480, 10}, "through the parent");

    // From here on this is the current screen, and the camera follows without being told. The
    // aspect ratio is still 9:16, so the same top-edge point now lands at (540, 1920).
    Screen screen(engine, {1080, 1920});
    expectNear(camera.worldToScreenPoint({0.0f, 1.678f + 10 * kHalfHeight, 0.0f}), {540, 1920, 10}, "bigger screen");
    screen.setSize({0, 0});
    EXPECT_EQ(Screen::currentSize(), glm::ivec2(1080, 1920)) << "a minimised window keeps the last size";
}

TEST_F(SceneComponents, ScreenIsThePhoneSizedDefaultUntilOneIsSet) {
    EXPECT_EQ(Screen::currentSize(), Screen::kDefaultSize);
    {
        // The inner scope matters: when this Screen is destroyed, the default size comes back.
        Screen screen(engine, {800, 600});
        EXPECT_EQ(Screen::width(), 800);
        EXPECT_EQ(Screen::height(), 600);
    }
    EXPECT_EQ(Screen::currentSize(), Screen::kDefaultSize);
}

TEST_F(SceneComponents, MainCameraAndLightAreTheFirstEnabled) {
    EXPECT_EQ(CameraComponent::main(engine), nullptr);
    EXPECT_EQ(DirectionalLight::main(engine), nullptr);
    auto& first = scene.createNode("first").addComponent<CameraComponent>();
    auto& second = scene.createNode("second").addComponent<CameraComponent>();
    EXPECT_EQ(CameraComponent::main(), &first);
    // Disabling takes the first camera out of the queue and enabling puts it at the end, so
    // `second` stays the main camera for the rest of the test.
    first.setEnabled(false);
    EXPECT_EQ(CameraComponent::main(), &second);
    first.setEnabled(true);
    EXPECT_EQ(CameraComponent::main(), &second) << "re-enabled cameras queue behind";

    SceneNode& sun = scene.createNode("sun");
    // Pitched 90° down, the node's forward turns from +Z to -Y.
    sun.setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& light = sun.addComponent<DirectionalLight>();
    light.intensity = 0.5f;
    EXPECT_EQ(DirectionalLight::main(engine), &light);
    expectNear(light.lighting().direction, {0.0f, -1.0f, 0.0f}, "shines along the node's forward");

    SceneView view;
    view.gather(engine, {0, 0, 540, 960});
    EXPECT_TRUE(view.hasCamera());
    EXPECT_EQ(view.clearColour(), second.clearColour);
    EXPECT_EQ(view.lighting().intensity, 0.5f);
}

TEST_F(SceneComponents, WithoutACameraTheViewLooksFromTheOrigin) {
    // The box surrounds the origin, where the view looks from when there is no camera, so it is
    // still drawn.
    addRenderer("box");
    SceneView view;
    view.gather(engine, {0, 0, 540, 960});
    EXPECT_FALSE(view.hasCamera());
    EXPECT_EQ(view.camera().position, Vec3(0.0f));
    EXPECT_EQ(view.camera().viewport, (Viewport{0, 0, 540, 960}));
    EXPECT_EQ(view.clearColour(), CameraComponent::kDefaultClearColour);
    EXPECT_EQ(view.meshes().size(), 1u);
}

TEST_F(SceneComponents, RenderersWhollyOutsideTheViewAreLeftOut) {
    SceneNode& cameraNode = scene.createNode("camera");
    // Looking along +Z from here, a box at the origin is at depth 10.
    cameraNode.setLocalPosition({0.0f, 0.0f, -10.0f});
    cameraNode.addComponent<CameraComponent>();
    struct Case {
        const char* what;
        Vec3 position;
        bool drawn;
    };
    // The boxes reach 0.5 from their centre, and the top edge at depth 10 is 5.77 up. A centre at
    // 5.77 leaves the lower half in view. At 6.77 the underside is at 6.27, still above the 6.06
    // that the view reaches at the box's far face, so nothing shows.
    const Case cases[] = {
        {"ahead", {0, 0, 0}, true},
        {"behind the camera", {0, 0, -15}, false},
        {"far to the left", {-30, 0, 0}, false},
        {"above the top edge", {0, 10 * kHalfHeight + 1.0f, 0}, false},
        {"half across the top edge", {0, 10 * kHalfHeight, 0}, true},
        {"beyond the far plane", {0, 0, 1000}, false},
        {"around the camera itself", {0, 0, -10}, true},
    };
    for (const Case& c : cases) {
        MeshRenderer& renderer = addRenderer(c.what);
        renderer.node().setLocalPosition(c.position);
        SceneView view;
        view.gather(engine, {0, 0, 540, 960});
        EXPECT_EQ(view.meshes().size(), c.drawn ? 1u : 0u) << c.what;
        EXPECT_EQ(view.culledCount(), c.drawn ? 0u : 1u) << c.what;
        // Disabled renderers count neither as drawn nor as culled, so the next row sees only its
        // own box.
        renderer.setEnabled(false);
    }
}

TEST_F(SceneComponents, ViewsSeeOnlyTheirOwnEngine) {
    addRenderer("mine");
    {
        // A second engine, alive at the same time, with a mesh and a camera of its own. The view
        // is gathered for the fixture's engine and must pick up neither of them.
        Engine other(EngineOptions{.echoLog = false});
        auto& theirs = other.activeScene()->createNode("theirs").addComponent<MeshRenderer>();
        theirs.setMesh(cube);
        other.activeScene()->createNode("camera").addComponent<CameraComponent>();
        SceneView view;
        view.gather(engine, {0, 0, 540, 960});
        // Asserted, because the next line reads the first entry.
        ASSERT_EQ(view.meshes().size(), 1u);
        EXPECT_EQ(view.meshes()[0].renderer->node().name(), "mine");
        EXPECT_FALSE(view.hasCamera());
        other.shutdown();
    }
}

}  // namespace
}  // namespace engine
