// The scene renderer with a tall stack: 150 food items on the plate and table, a camera, a
// light and a burst of particles.
//   BM_GatherScene: the CPU side alone (walking the renderers, world matrices), headless.
//   BM_SceneFrame:  the whole frame at 540x960 through SceneRenderer, GPU work included
//                   (glFinish); needs a display (run under xvfb-run), skips without one.
//                   Reports the median frame time as "median_ms".
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_window.h"
#include "engine/assets/asset_library.h"
#include "engine/core/engine.h"
#include "engine/render/particles/particle_effect.h"
#include "engine/render/particles/particle_presets.h"
#include "engine/render/scene/camera_component.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/scene_renderer.h"
#include "engine/render/scene/scene_view.h"

namespace {

using namespace engine;

// An index taken modulo kFoods picks from both tables below, so each texture must stay at the
// position of its model. 150 items over 4 foods give 38 pancakes, 38 waffles, 37 pizzas and 37
// cookies.
constexpr int kItems = 150;
constexpr int kFoods = 4;
const char* const kFoodModels[kFoods] = {"pancake", "waffle", "pizza", "cookie"};
const char* const kFoodTextures[kFoods] = {"pancake_golden", "waffle_golden", "pizza_margherita", "cookie_chocolate_chip"};

// The kitchen with a stack of kItems foods, all owned by the engine's scene.
void buildStack(Engine& engine, AssetLibrary& assets) {
    // The active scene is dereferenced unchecked, so the engine must already have one when this is
    // called.
    Scene& scene = *engine.activeScene();
    SceneNode& camera = scene.createNode("camera");
    camera.setLocalPosition({0.0f, 3.0f, -6.4f});
    camera.setLocalEulerAngles({15.0f, 0.0f, 0.0f});
    camera.addComponent<CameraComponent>();
    scene.createNode("sun").addComponent<DirectionalLight>();
    struct Prop {
        const char* model;
        const char* texture;
    };
    for (const Prop prop : {Prop{"plate", "plate"}, Prop{"table", "table_wood"}}) {
        auto& renderer = scene.createNode(prop.model).addComponent<MeshRenderer>();
        renderer.setMesh(assets.mesh(prop.model));
        renderer.setBaseMap(prop.texture);
    }
    for (int i = 0; i < kItems; ++i) {
        SceneNode& item = scene.createNode("item");
        // The x offset cycles through -0.10 to 0.10 in steps of 0.05 while the height grows by
        // 0.25 an item: item 7 sits at x 0, y 1.95, and the last, item 149, at x 0.10, y 37.45.
        item.setLocalPosition({0.05f * static_cast<float>(i % 5 - 2), 0.2f + 0.25f * static_cast<float>(i), 0.0f});
        item.setLocalEulerAngles({0.0f, 17.0f * static_cast<float>(i), 0.0f});
        auto& renderer = item.addComponent<MeshRenderer>();
        renderer.setMesh(assets.mesh(kFoodModels[i % kFoods]));
        renderer.setBaseMap(kFoodTextures[i % kFoods]);
    }
    auto& sparks = scene.createNode("sparks").addComponent<ParticleEffect>();
    sparks.settings = coinBurstParticles();
    // Set after the preset, whose assignment replaces the settings as a whole, and before play().
    sparks.settings.looping = true;
    sparks.play();
}

void BM_GatherScene(benchmark::State& state) {
    Engine engine(EngineOptions{.seed = 1, .echoLog = false});
    AssetLibrary assets(STACKORAMA_CONTENT_DIR);
    buildStack(engine, assets);
    // One view serves all iterations, and its contents after the last one supply the counter
    // below.
    SceneView view;
    const Viewport viewport{0, 0, 540, 960};
    for (auto _ : state) {
        // No frame is run in this loop, so the figure holds no simulation time.
        view.gather(engine, viewport);
        benchmark::DoNotOptimize(view.meshes().data());
    }
    state.counters["meshes"] = static_cast<double>(view.meshes().size());
    engine.shutdown();
}
BENCHMARK(BM_GatherScene)->Unit(benchmark::kMicrosecond);

void BM_SceneFrame(benchmark::State& state) {
    // The benchmark argument is the MSAA sample count. With vsync on, waiting for the display
    // would hide the cost of a frame.
    const std::unique_ptr<Window> window = bench::openWindow(state, {.msaaSamples = static_cast<int>(state.range(0)), .vsync = false});
    if (!window) return;
    Engine engine(EngineOptions{.seed = 1, .echoLog = false});
    AssetLibrary assets(STACKORAMA_CONTENT_DIR);
    // The renderer gets a plain pointer to assets, which therefore has to outlive it.
    std::unique_ptr<SceneRenderer> scene = SceneRenderer::create(&assets);
    if (!scene) {
        state.SkipWithError("no renderer");
        return;
    }
    buildStack(engine, assets);
    const Viewport viewport{0, 0, window->framebufferSize().x, window->framebufferSize().y};
    std::vector<double> frameMs;
    for (auto _ : state) {
        // The clock starts before event polling, so polling and the engine's step count towards
        // the frame as well as rendering.
        const auto start = std::chrono::steady_clock::now();
        window->pollEvents();
        // A fixed step advances the simulation equally however long the frame really took.
        engine.runFrame(1.0f / 60.0f);
        scene->render(engine, viewport);
        bench::endGpuFrame(state, *window, start, frameMs);
    }
    // The draw count is the last frame's, and is read before the renderer is released.
    bench::reportGpuFrames(state, std::move(frameMs), scene->renderer().lastFrameStats().meshDraws);
    engine.shutdown();
    scene.reset();
}
// Manual time makes the library use the durations reported from inside the loop instead of its own
// clock. Runs once without MSAA and once with 4 samples.
BENCHMARK(BM_SceneFrame)->ArgName("msaa")->Arg(0)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
