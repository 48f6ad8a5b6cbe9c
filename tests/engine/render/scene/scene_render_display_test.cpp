// The scene renderer on a real GL ES context: textures by name with each renderer's own
// tiling, missing textures, particles and the UI hook. Needs a display; CTest runs it under
// its own Xvfb.
#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/asset_library.h"
#include "engine/assets/png_io.h"
#include "engine/core/screen.h"
#include "engine/platform/window.h"
#include "engine/render/particles/particle_effect.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/scene/camera_component.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/scene_renderer.h"
#include "engine/render/scene/upload_ahead.h"
#include "tests/engine/render/scene/read_frame.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

const glm::ivec4 kRed{255, 0, 0, 255};
const glm::ivec4 kBlue{0, 0, 255, 255};
const glm::ivec4 kWhite{255, 255, 255, 255};
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Builds one small world for the tests: a content folder with a texture in it, a window with its
// GL context, the scene renderer and a camera that has the origin in view. A test adds nodes,
// calls draw() and checks single pixels of the frame it returns, at places worked out by onQuad()
// or by the camera itself.
class SceneRenderDisplay : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        WindowOpenResult opened = Window::open({.msaaSamples = 0, .vsync = false});
        // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is, so it
        // has to cope with a scene and window that were never created.
        if (!opened.window) GTEST_SKIP() << "no display to draw on: " << opened.error;
        window = std::move(opened.window);
        std::filesystem::create_directories(content.path() / "textures");
        // Left half red, right half blue.
        Image halves(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                std::uint8_t* p = halves.pixel(x, y);
                // Only the lit channel and alpha are written; the pure red and blue expected later
                // rely on a new Image holding zeros.
                p[x < 4 ? 0 : 2] = 255;
                p[3] = 255;
            }
        ASSERT_TRUE(writePng(content.path() / "textures" / "halves.png", halves));
        scene = SceneRenderer::create(&assets);
        ASSERT_NE(scene, nullptr);
        viewport = {0, 0, window->framebufferSize().x, window->framebufferSize().y};
        screen = std::make_unique<Screen>(engine, glm::ivec2(viewport.width, viewport.height));
        auto& lens = engine.activeScene()->createNode("camera").addComponent<CameraComponent>();
        lens.node().setLocalPosition({0.0f, 0.0f, -10.0f});
        lens.clearColour = kBlack;
        camera = &lens;
    }

    void TearDown() override {
        EngineFixture::TearDown();
        scene.reset();  // GL objects go before their context
        window.reset();
    }

    // A 2 x 2 unlit quad facing the camera, centred at x.
    MeshRenderer& addQuad(float x, const char* texture, Vec2 tiling) {
        // The quads all hold the same mesh pointer, which is what lets the mesh count stay at one.
        // Unlit keeps lighting out of the result, so pixels can be compared with the texture's own
        // colours.
        auto& renderer = engine.activeScene()->createNode(texture).addComponent<MeshRenderer>();
        renderer.node().setLocalPosition({x, 0.0f, 0.0f});
        renderer.setMesh(quad);
        renderer.material().unlit = true;
        renderer.setBaseMap(texture);
        renderer.setTextureScale(tiling);
        return renderer;
    }

    testing_support::FramePixels draw() {
        // The engine steps first, so that a playing effect has had a frame before it is drawn; the
        // pixels are read straight after the render that made them.
        stepFrames(1);
        scene->render(engine, viewport);
        return testing_support::readFrame(viewport);
    }

    // Where a point of the quad centred at x shows: u across it, at half its height.
    glm::ivec2 onQuad(float x, float u) const {
        // The quad is 2 wide, so it runs from x - 1 to x + 1: u = 0.25 on the quad at -2.5 is
        // world x = -3. With x = 1 and u = 0 the result is the origin, which the particle tests
        // use.
        const Vec3 screenPoint = camera->worldToScreenPoint({x - 1.0f + 2.0f * u, 0.0f, 0.0f});
        return {static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y)};
    }

    void expectColour(const testing_support::FramePixels& frame, glm::ivec2 at, glm::ivec4 expected, const char* what) {
        const glm::ivec4 actual = frame.at(at.x, at.y);
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], 3) << what << " at (" << at.x << ", " << at.y << ") channel " << c;
    }

    testing_support::TempFolder content;
    AssetLibrary assets{content.path()};
    std::shared_ptr<const MeshData> quad = std::make_shared<const MeshData>(makeQuad(2.0f, 2.0f));
    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<Screen> screen;
    Viewport viewport;
    CameraComponent* camera = nullptr;
};

TEST_F(SceneRenderDisplay, TexturesComeByNameWithEachRenderersOwnTiling) {
    addQuad(-2.5f, "halves", {1.0f, 1.0f});
    addQuad(0.0f, "halves", {2.0f, 1.0f});
    addQuad(2.5f, "absent", {1.0f, 1.0f});
    const testing_support::FramePixels frame = draw();

    expectColour(frame, onQuad(-2.5f, 0.25f), kRed, "once across, left half");
    expectColour(frame, onQuad(-2.5f, 0.75f), kBlue, "once across, right half");
    // With a tiling of 2 the texture coordinate is twice u: 0.125 reads 0.25 (red), 0.375 reads
    // 0.75 (blue), and 0.625 reads 1.25, which wraps to 0.25 and is red again. Each sample sits in
    // the middle of its stripe, away from the edges where filtering can blend colours.
    expectColour(frame, onQuad(0.0f, 0.125f), kRed, "twice across, first red");
    expectColour(frame, onQuad(0.0f, 0.375f), kBlue, "twice across, first blue");
    expectColour(frame, onQuad(0.0f, 0.625f), kRed, "twice across, second red");
    expectColour(frame, onQuad(0.0f, 0.875f), kBlue, "twice across, second blue");
    expectColour(frame, onQuad(2.5f, 0.5f), kWhite, "a missing texture draws white");
    expectColour(frame, {2, 2}, glm::ivec4(0, 0, 0, 255), "the camera's clear colour");
    EXPECT_TRUE(logged("ASSETS: no texture 'absent'"));
    EXPECT_EQ(scene->gpuAssets().meshCount(), 1u) << "one mesh shared by three renderers is uploaded once";
}

TEST_F(SceneRenderDisplay, ParticlesShowAndTheUiIsDrawnOverEverything) {
    auto& effect = engine.activeScene()->createNode("puff").addComponent<ParticleEffect>();
    // Both ends of each range are equal, the speed is zero and nothing fades, so the single
    // particle stays at the origin with a known size and colour, and its lifetime far outlasts the
    // one frame drawn.
    effect.settings = {.maxParticles = 1,
                       .burstCount = 1,
                       .lifetime = {5.0f, 5.0f},
                       .speed = {0.0f, 0.0f},
                       .size = {2.0f, 2.0f},
                       .colourA = {1.0f, 1.0f, 0.0f, 1.0f},
                       .colourB = {1.0f, 1.0f, 0.0f, 1.0f},
                       .fadeOut = false};
    effect.play();
    int hookCalls = 0;
    // The lambda refers to locals of this test, so nothing may draw once the body has returned.
    scene->setUiDrawHook([&](SpriteBatch& sprites, const Camera& used) {
        ++hookCalls;
        EXPECT_EQ(used.position, camera->node().position());
        sprites.beginScreenLayer();
        sprites.drawRect(nullptr, {0.0f, 0.0f, 40.0f, 40.0f}, {0, 0, 1, 1}, {0.0f, 1.0f, 0.0f, 1.0f});
        // Over the particle's centre, so the order shows.
        const Vec3 centre = used.worldToScreenPoint({0.0f, 0.0f, 0.0f});
        // The rectangle covers 20 to 30 pixels right of the centre and 5 to either side
        // vertically, so the sample taken at +25 falls in its middle.
        sprites.drawRect(nullptr, {centre.x + 20.0f, centre.y - 5.0f, 10.0f, 10.0f}, {0, 0, 1, 1}, {0.0f, 1.0f, 0.0f, 1.0f});
    });
    const testing_support::FramePixels frame = draw();
    EXPECT_EQ(hookCalls, 1);
    const glm::ivec2 centre = onQuad(1.0f, 0.0f);  // the origin
    expectColour(frame, centre, {255, 255, 0, 255}, "the soft dot is opaque at its centre");
    expectColour(frame, {10, 10}, {0, 255, 0, 255}, "the UI");
    expectColour(frame, centre + glm::ivec2(25, 0), {0, 255, 0, 255}, "the UI over the particle");
    EXPECT_LT(frame.at(centre.x + 300, centre.y).g, 5) << "the dot ends near its size";
}

TEST_F(SceneRenderDisplay, ASparkleShinesAlongItsRaysAndNotBetweenThem) {
    auto& effect = engine.activeScene()->createNode("glint").addComponent<ParticleEffect>();
    effect.settings = {.maxParticles = 1,
                       .burstCount = 1,
                       .lifetime = {5.0f, 5.0f},
                       .speed = {0.0f, 0.0f},
                       .size = {2.0f, 2.0f},
                       .colourA = {1.0f, 1.0f, 0.0f, 1.0f},
                       .colourB = {1.0f, 1.0f, 0.0f, 1.0f},
                       .fadeOut = false,
                       .shape = ParticleShape::Sparkle};
    effect.play();
    glm::ivec2 alongRay{0}, betweenRays{0};
    scene->setUiDrawHook([&](SpriteBatch&, const Camera& used) {
        const auto pixel = [&](Vec3 world) {
            const Vec3 p = used.worldToScreenPoint(world);
            // Mirrors y between screen and frame rows: in a viewport 480 high, 200 becomes 279.
            // onQuad() does without this because its points lie at mid-height, where the flip
            // moves them by a pixel at most.
            return glm::ivec2(static_cast<int>(p.x), used.viewport.height - 1 - static_cast<int>(p.y));
        };
        alongRay = pixel({0.5f, 0.0f, 0.0f});  // halfway out along a ray
        // About 0.495 from the centre, nearly as far out as the ray's point at 0.5 but on the
        // diagonal, so the angle and not the distance accounts for the difference in brightness.
        betweenRays = pixel({0.35f, 0.35f, 0.0f});
    });
    const testing_support::FramePixels frame = draw();
    const glm::ivec2 centre = onQuad(1.0f, 0.0f);
    expectColour(frame, centre, {255, 255, 0, 255}, "the core is opaque");
    EXPECT_GT(frame.at(alongRay.x, alongRay.y).r, 60) << "the ray";
    EXPECT_LT(frame.at(betweenRays.x, betweenRays.y).r, 10) << "dark between the rays";
}

TEST_F(SceneRenderDisplay, MeshesNoOneHoldsAreReleased) {
    MeshRenderer& renderer = addQuad(0.0f, "halves", {1.0f, 1.0f});
    draw();
    EXPECT_EQ(scene->gpuAssets().meshCount(), 1u);
    engine.destroy(renderer.node());
    // The fixture's own pointer would keep the mesh held after the renderer is gone, so both have
    // to go.
    quad.reset();
    // The release need not be immediate: the test asks only that the mesh is gone by the end of
    // these frames.
    for (int frame = 0; frame < 130; ++frame) draw();
    EXPECT_EQ(scene->gpuAssets().meshCount(), 0u);
}

// Work listed ahead goes up a step a frame (a mesh, a texture's decode, its upload), each piece
// once; what is already on the GPU costs no step.
TEST_F(SceneRenderDisplay, ContentListedAheadGoesUpOneStepAFrame) {
    UploadAhead ahead;
    engine.setService<UploadAhead>(&ahead);
    ahead.addMesh(quad);
    ahead.addTexture("halves");
    ahead.addMesh(quad);
    ahead.addTexture("");
    ahead.addMesh(nullptr);
    // Two meshes and one texture count: the repeated mesh stays in the list until its turn comes.
    ASSERT_EQ(ahead.size(), 3u) << "empty pieces are left out";

    draw();
    EXPECT_EQ(scene->gpuAssets().meshCount(), 1u);
    EXPECT_FALSE(assets.holdsImage("halves"));
    draw();
    EXPECT_TRUE(assets.holdsImage("halves")) << "decoded";
    EXPECT_EQ(scene->gpuAssets().textureCount(), 0u) << "but not yet uploaded";
    draw();
    EXPECT_EQ(scene->gpuAssets().textureCount(), 1u);
    EXPECT_EQ(ahead.size(), 1u);
    draw();
    EXPECT_TRUE(ahead.empty()) << "the mesh already up is passed over";

    // Drawn at once, it needs nothing more.
    addQuad(0.0f, "halves", {1.0f, 1.0f});
    expectColour(draw(), onQuad(0.0f, 0.25f), kRed, "the texture uploaded ahead");
    EXPECT_EQ(scene->gpuAssets().textureCount(), 1u);
    // The list is a local, so the engine must let go of its address before it is destroyed.
    engine.setService<UploadAhead>(nullptr);
}

}  // namespace
}  // namespace engine
