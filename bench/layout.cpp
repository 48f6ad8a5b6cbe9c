// What the responsive layout costs when the screen's shape changes.
//   BM_ResizeFrame/resize:1  a headless frame of the game at home in which the screen turns
//                            between portrait and landscape (1080x1920 and 1920x1080), laid
//                            out as a drawn frame is: every responsive component of the game
//                            scene applies its values (target: 1 ms of CPU on one core, under
//                            taskset); resize:0 is the same frame with the screen still.
//                            responsive_components counts them in the scene.
//   BM_WindowDrag/drag:1     the game's window dragged to a new size every frame, between
//                            540x960 and 1280x720 and back, for 20 s (under xvfb-run with a
//                            screen of at least 1280x960): no frame may take over 33 ms;
//                            over_33ms counts those that did. drag:0 is the window still at
//                            its largest, 1280x720: what the frames cost without the drag.
//                            Skips without a display.
#include <cmath>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/windowed_game.h"
#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_system.h"
#include "game/responsive/ResponsiveMain.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::size_t responsiveComponents(const engine::Scene& scene) {
    std::vector<ResponsiveMain*> found;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) scene.root(i).getComponentsInChildren(found);
    return found.size();
}

void BM_ResizeFrame(benchmark::State& state) {
    const bool resize = state.range(0) != 0;
    testing_support::TempFolder data;
    engine::Engine engine({.seed = 1, .echoLog = false, .dataFolder = data.path()});
    engine::Screen screen(engine, {1080, 1920});
    engine::UiSystem ui(engine);
    content::registerScenes(engine);
    engine.loadScene(content::kGameSceneName);
    for (int i = 0; i < 600 && (!gameController::instance || gameController::instance->currentState != states::home_Scr); ++i)
        engine.runFrame(kFrame);
    for (int i = 0; i < 120; ++i) engine.runFrame(kFrame);
    bool turned = false;
    for (auto _ : state) {
        if (resize) {
            turned = !turned;
            screen.setSize(turned ? glm::ivec2{1920, 1080} : glm::ivec2{1080, 1920});
        }
        engine.runFrame(kFrame);
        ui.updateLayout();
    }
    state.counters["responsive_components"] = static_cast<double>(responsiveComponents(*engine.activeScene()));
    engine.shutdown();
    ResponsiveMain::resetClassification();
}

void BM_WindowDrag(benchmark::State& state) {
    const bool drag = state.range(0) != 0;
    bench::WindowedGame game;
    if (!game.open(state, "bench_layout")) return;
    if (!drag) game.window().setSize({1280, 720});
    constexpr double kDragSeconds = 20.0;
    constexpr double kBudgetMs = 1000.0 / 30.0;
    std::vector<double> frameMs;
    std::vector<double> cpuMs;
    int frames = 0;
    for (auto _ : state) {
        const bench::Clock::time_point began = bench::Clock::now();
        while (std::chrono::duration<double>(bench::Clock::now() - began).count() < kDragSeconds) {
            // A hand dragging the corner: about 4 px a frame, out to 1280x720 and back.
            const double t = 0.5 - 0.5 * std::cos(static_cast<double>(frames) * 0.02);
            if (drag) game.window().setSize({540 + static_cast<int>(740.0 * t), 960 - static_cast<int>(240.0 * t)});
            double cpu = 0.0;
            frameMs.push_back(game.frame(&cpu));
            cpuMs.push_back(cpu);
            ++frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(bench::Clock::now() - began).count());
    }
    bench::reportFrames(state, std::move(frameMs), std::move(cpuMs), kBudgetMs, "over_33ms");
    state.counters["responsive_components"] = static_cast<double>(responsiveComponents(*game.engine().activeScene()));
}

BENCHMARK(BM_ResizeFrame)->ArgName("resize")->Arg(0)->Arg(1)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowDrag)->ArgName("drag")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
