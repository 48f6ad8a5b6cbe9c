// Frames that copy their settled meshes from the still layer look exactly like frames drawn in
// full. Needs a display; CTest runs it under its own Xvfb, whose framebuffer (no multisampling,
// 24-bit depth with stencil) allows the layer.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/window.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"

namespace engine {
namespace {

class StillLayerDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOpenResult opened = Window::open({.size = {320, 240}, .msaaSamples = 0, .vsync = false});
        if (!opened.window) GTEST_SKIP() << "no display to draw on: " << opened.error;
        window = std::move(opened.window);
        viewport = {0, 0, window->framebufferSize().x, window->framebufferSize().y};
        camera.viewport = viewport;
        camera.position = {0.0f, 1.0f, -6.0f};
        camera.rotation = glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0));
        cube = Mesh::create(makeCube(1.0f));
        quad = Mesh::create(makeQuad(1.0f, 1.0f));

        const std::uint8_t checker[] = {250, 240, 215, 255, 120, 170, 200, 255, 120, 170, 200, 255, 250, 240, 215, 255};
        wall.baseMap = std::make_shared<Texture>(Texture::create(2, 2, checker));
        wall.baseMapScale = {6.0f, 3.0f};
        crate.colour = {0.85f, 0.55f, 0.3f, 1.0f};
        crate.specular = 0.6f;
        food.colour = {0.95f, 0.75f, 0.4f, 1.0f};
        glass.colour = {0.2f, 0.4f, 1.0f, 0.5f};
        glass.transparent = true;
    }
    void TearDown() override {
        cube = {};
        quad = {};
        wall.baseMap.reset();
        window.reset();
    }

    // The kitchen-like scene with the swinging cube at `swing`: a wall and a crate that stay,
    // the cube passing behind the crate, a pane of glass in front of both, and a world-space
    // sprite that the crate partly hides.
    void drawFrame(Renderer& renderer, float swing) const {
        renderer.beginFrame({0.9f, 0.85f, 0.8f, 1.0f}, viewport);
        renderer.setCamera(camera);
        renderer.drawMesh(quad, wall, glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 3.0f}), {12.0f, 8.0f, 1.0f}));
        renderer.drawMesh(cube, crate, glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), {0.0f, 1.0f, 0.0f}));
        renderer.drawMesh(cube, food, glm::translate(glm::mat4(1.0f), {swing, 0.3f, 1.2f}));
        renderer.drawMesh(quad, glass, glm::translate(glm::mat4(1.0f), {0.6f, 0.5f, -1.5f}));
        SpriteBatch& sprites = renderer.sprites();
        sprites.beginWorldLayer(glm::translate(glm::mat4(1.0f), {-1.2f, -0.2f, 0.8f}));
        sprites.drawRect(nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {0.2f, 0.8f, 0.3f, 1.0f});
        renderer.endFrame();
    }

    std::unique_ptr<Window> window;
    Viewport viewport;
    Camera camera;
    Mesh cube;
    Mesh quad;
    Material wall, crate, food, glass;
};

TEST_F(StillLayerDisplayTest, FramesFromTheLayerMatchFramesDrawnInFull) {
    std::unique_ptr<Renderer> layered = Renderer::create();
    ASSERT_NE(layered, nullptr);
    constexpr int kFrames = StillDraws::kSettleFrames + 4;  // settle, build, then copy a few times
    float swing = -1.0f;
    for (int i = 0; i < kFrames; ++i) {
        swing = -1.0f + 0.12f * static_cast<float>(i);
        drawFrame(*layered, swing);
    }
    EXPECT_EQ(layered->lastFrameStats().stillMeshes, 2) << "the wall and the crate come from the layer";
    EXPECT_EQ(layered->lastFrameStats().meshDraws, 4);
    const FramePixels fromLayer = readPixels(viewport);

    std::unique_ptr<Renderer> fresh = Renderer::create();
    ASSERT_NE(fresh, nullptr);
    drawFrame(*fresh, swing);
    EXPECT_EQ(fresh->lastFrameStats().stillMeshes, 0);
    const FramePixels inFull = readPixels(viewport);

    // Mesa stores a window's framebuffer upside down to an offscreen one, so a few texture
    // lookups round a level differently in the layer: nothing an eye could see.
    ASSERT_EQ(fromLayer.rgba.size(), inFull.rgba.size());
    std::size_t differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < inFull.rgba.size(); ++i) {
        const int difference = std::abs(fromLayer.rgba[i] - inFull.rgba[i]);
        differing += difference != 0;
        largest = std::max(largest, difference);
    }
    EXPECT_LE(largest, 1) << "levels between the two frames";
    EXPECT_LT(differing, inFull.rgba.size() / 1000) << "bytes that differ";
}

}  // namespace
}  // namespace engine
