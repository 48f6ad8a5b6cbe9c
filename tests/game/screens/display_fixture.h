// A fixture for tests that draw the real game scene on a display: a 540x960 window, the scene
// renderer with the UI drawn over it, and the game booted to home. shoot() draws a frame and
// saves it as a PNG in the working folder. Skips without a display.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset_library.h"
#include "engine/core/screen.h"
#include "engine/platform/window.h"
#include "engine/render/scene/scene_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/ui_renderer.h"
#include "tests/game/screens/screens_fixture.h"

class GameOnDisplay : public ScreensTest {
protected:
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Screen> screen;
    std::unique_ptr<engine::SceneRenderer> scene;
    engine::AssetLibrary assets{STACKORAMA_CONTENT_DIR};
    engine::UiRenderer uiRenderer;
    engine::Viewport viewport;

    void SetUp() override {
        engine::WindowOpenResult opened = engine::Window::open({.size = {540, 960}, .vsync = false});
        if (!opened.window) GTEST_SKIP() << "no display to draw on: " << opened.error;
        window = std::move(opened.window);
        viewport = {0, 0, window->framebufferSize().x, window->framebufferSize().y};
        screen = std::make_unique<engine::Screen>(engine, glm::ivec2(viewport.width, viewport.height));
        engine.setService<engine::AssetLibrary>(&assets);
        scene = engine::SceneRenderer::create(&assets);
        ASSERT_NE(scene, nullptr);
        scene->setUiDrawHook([this](engine::SpriteBatch& sprites, const engine::Camera& camera) {
            uiRenderer.draw(engine, sprites, camera);
            uiRenderer.uploadTextures();
        });
        content::registerScenes(engine);
        engine.loadScene(content::kGameSceneName);
        for (int i = 0; i < 600 && state() == states::loading_Scr; ++i) stepFrames(1);
        ASSERT_EQ(state(), states::home_Scr);
    }
    void TearDown() override {
        engine.shutdown();  // textures and meshes go before their context
        scene.reset();
        window.reset();
        engine.setService<engine::AssetLibrary>(nullptr);
    }

    engine::FramePixels shoot(const std::string& file) {
        scene->render(engine, viewport);
        engine::FramePixels frame = engine::readPixels(viewport);
        EXPECT_TRUE(engine::writePng(file, frame));
        window->swapBuffers();
        return frame;
    }
    glm::ivec4 pixelAt(const engine::FramePixels& frame, const std::string& path) const {
        const auto corners = component<engine::LayoutRect>(path).worldCorners();
        const int x = static_cast<int>((corners[0].x + corners[2].x) * 0.5f);
        const int y = frame.height - 1 - static_cast<int>((corners[0].y + corners[2].y) * 0.5f);
        const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};
