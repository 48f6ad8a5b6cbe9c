/*
 * Ties a scene renderer, the window's input and the UI to the engine through hooks that capture
 * this object, and takes them back when it goes. beginFrame must run before the engine's frame,
 * because the render hook draws into the viewport it sets.
 */
#include "app/game_view.h"

#include "engine/platform/input.h"

std::unique_ptr<GameView> GameView::create(GameRuntime& runtime, engine::Window& window) {
    std::unique_ptr<engine::SceneRenderer> scene = engine::SceneRenderer::create(&runtime.assets());
    if (!scene) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GameView>(new GameView(runtime, window, std::move(scene)));
}

GameView::GameView(GameRuntime& runtime, engine::Window& window, std::unique_ptr<engine::SceneRenderer> scene)
    : runtime_(runtime), window_(window), scene_(std::move(scene)) {
    engine::Engine& engine = runtime_.engine();
    engine.setService<engine::Input>(&window_.input());
    engine.addTickInput(&window_.input());
    scene_->setUiDrawHook([this](engine::SpriteBatch& sprites, const engine::Camera& camera) {
        ui_.draw(runtime_.engine(), sprites, camera);
        ui_.uploadTextures();
    });
    // A minimised window has no pixels to draw into.
    engine.setRenderHook([this] {
        if (viewport_.width > 0 && viewport_.height > 0) scene_->render(runtime_.engine(), viewport_);
    });
}

GameView::~GameView() {
    engine::Engine& engine = runtime_.engine();
    // The hooks hold this, so they are emptied while scene_ and ui_ still exist.
    engine.setRenderHook({});
    scene_->setUiDrawHook({});
    engine.removeTickInput(&window_.input());
    engine.setService<engine::Input>(nullptr);
}

void GameView::beginFrame() {
    window_.pollEvents();
    const glm::ivec2 size = window_.framebufferSize();
    runtime_.screen().setSize(size);
    viewport_ = {0, 0, size.x, size.y};
}
