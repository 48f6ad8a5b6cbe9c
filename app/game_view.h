// The game drawn in its window as the app draws it: the scene, then the UI over it, in a
// viewport that follows the window's framebuffer, with the window's keys and pointer as the
// engine's input. The app's window run and the window benchmarks frame the game through it.
//
//   view->beginFrame();   // the window's events; the screen takes the framebuffer's size
//   engine.runFrame(dt);  // the engine's render hook draws into viewport()
//   view->endFrame();     // on show
//
// It hooks itself into the engine while it lives: make it once the runtime exists (it needs the
// window's GL context), and let it go before the runtime and the window.
#pragma once

#include <memory>

#include "app/game_runtime.h"
#include "engine/platform/window.h"
#include "engine/render/scene/scene_renderer.h"
#include "engine/render/viewport.h"
#include "engine/ui/ui_renderer.h"

class GameView {
public:
    // Null when the window's context cannot draw the scene (no usable OpenGL ES 3.0).
    static std::unique_ptr<GameView> create(GameRuntime& runtime, engine::Window& window);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    void beginFrame();
    void endFrame() { window_.swapBuffers(); }

    const engine::Viewport& viewport() const { return viewport_; }
    engine::SceneRenderer& scene() { return *scene_; }

private:
    GameView(GameRuntime& runtime, engine::Window& window, std::unique_ptr<engine::SceneRenderer> scene);

    GameRuntime& runtime_;
    engine::Window& window_;
    std::unique_ptr<engine::SceneRenderer> scene_;
    engine::UiRenderer ui_;
    engine::Viewport viewport_;
};
