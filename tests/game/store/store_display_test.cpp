// Draws the store selector, both stores and the new-item screen over the kitchen on a real GL
// ES context and leaves store-selector.png, store-food.png, store-popup.png, store-newitem.png
// and store-wallpaper.png in the build folder for a human to look at (the docs folder keeps
// copies). Needs a display; CTest runs it under its own Xvfb.
#include <memory>
#include <string>

#include "content/scenes/node_names.h"
#include "engine/core/screen.h"
#include "engine/platform/window.h"
#include "engine/render/scene/scene_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/ui_renderer.h"
#include "tests/game/store/store_fixture.h"

namespace {

class StoreOnDisplay : public StoreFixture {
protected:
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Screen> screen;
    std::unique_ptr<engine::SceneRenderer> scene;
    engine::UiRenderer uiRenderer;
    engine::Viewport viewport;

    void SetUp() override {
        engine::WindowOpenResult opened = engine::Window::open({.size = {540, 960}, .vsync = false});
        if (!opened.window) GTEST_SKIP() << "no display to draw on: " << opened.error;
        window = std::move(opened.window);
        viewport = {0, 0, window->framebufferSize().x, window->framebufferSize().y};
        screen = std::make_unique<engine::Screen>(engine, glm::ivec2(viewport.width, viewport.height));
        StoreFixture::SetUp();
        scene = engine::SceneRenderer::create(&assets);
        ASSERT_NE(scene, nullptr);
        scene->setUiDrawHook([this](engine::SpriteBatch& sprites, const engine::Camera& camera) {
            uiRenderer.draw(engine, sprites, camera);
            uiRenderer.uploadTextures();
        });
    }
    void TearDown() override {
        engine.shutdown();
        scene.reset();
        window.reset();
        StoreFixture::TearDown();
    }
    void shoot(const std::string& file) {
        scene->render(engine, viewport);
        EXPECT_TRUE(engine::writePng(file, engine::readPixels(viewport)));
        window->swapBuffers();
    }
};

TEST_F(StoreOnDisplay, DrawsTheSelectorTheStoresAndANewItem) {
    GameData save;
    save.setFoodProgress(1);
    save.setWallProgress(1);
    save.setPlayerWallet(120);
    boot(save);
    openSelector();
    stepSeconds(1.0f);
    shoot("store-selector.png");
    go(states::home_Scr);
    openFoodStore();
    ASSERT_TRUE(tapCard(1));
    stepSeconds(1.5f);
    shoot("store-food.png");
    ASSERT_TRUE(click(content::names::kStoreAction));
    stepSeconds(0.6f);
    shoot("store-popup.png");
    ASSERT_TRUE(click(content::names::kPopupConfirm));
    stepSeconds(1.0f);
    shoot("store-newitem.png");
    ASSERT_TRUE(click(content::names::kNewItemBack));
    go(states::home_Scr);
    openWallStore();
    ASSERT_TRUE(tapCard(2));
    stepSeconds(1.5f);
    shoot("store-wallpaper.png");
}

}  // namespace
