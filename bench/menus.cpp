// What the menus cost in the game's 540x960 window (under xvfb-run: Mesa's llvmpipe), drawn as
// the app draws, with real frame times.
//   BM_PanelOpenClose  each panel opened and closed through its buttons as a player does
//                      (settings, about and back, close-the-game and back, stats), ten
//                      times over; every frame from the press until the slides and appear
//                      animations are over is timed. worst_ms must stay under 16.7 ms, a
//                      frame at 60 Hz; over_budget counts the frames that did not. cpu_*_ms:
//                      the main thread's CPU time per frame, steadier on a busy machine.
//   BM_PanelOpenSteady a minute of frames with the settings panel open and still: allocs
//                      counts the heap allocations of the main thread (counting_allocator.h),
//                      which must be none. The internet monitor is off in both.
// Both skip without a display.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include "app/game_runtime.h"
#include "bench/counting_allocator.h"
#include "engine/platform/window.h"
#include "engine/render/scene/scene_renderer.h"
#include "engine/ui/ui_renderer.h"
#include "game/flow/gameController.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 kScreen{540, 960};
constexpr float kBootFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;
constexpr double kSettleSeconds = 0.8;  // the bar's slide (0.4 s) and the appear animations
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kRounds = 10;

// CPU time of this thread: what a frame costs the game itself, the rasteriser's threads and
// other processes on a busy machine left out.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

states screenState() { return gameController::instance ? gameController::instance->currentState : states::loading_Scr; }

// The game in its window, booted to home, drawn as the app draws it.
class WindowedGame {
public:
    bool open(benchmark::State& state) {
        engine::WindowOpenResult opened = engine::Window::open({.size = kScreen, .msaaSamples = 0});
        if (!opened.window) {
            state.SkipWithError(("no display (run under xvfb-run): " + opened.error).c_str());
            return false;
        }
        window_ = std::move(opened.window);
        folders_ = {.data = std::filesystem::temp_directory_path() / ("stackorama_bench_menus_" + std::to_string(::getpid())),
                    .content = STACKORAMA_CONTENT_DIR};
        std::filesystem::create_directories(folders_.data);
        runtime_ = std::make_unique<GameRuntime>(options_, folders_, engine::AudioOutput::Silent);
        engine::Engine& engine = runtime_->engine();
        scene_ = engine::SceneRenderer::create(&runtime_->assets());
        runtime_->screen().setSize(kScreen);
        runtime_->start();
        for (int i = 0; i < 1200 && screenState() != states::home_Scr; ++i) engine.runFrame(kBootFrame);
        if (!scene_ || screenState() != states::home_Scr) {
            state.SkipWithError(scene_ ? "the game did not reach home" : "no renderer");
            return false;
        }
        engine.setService<engine::Input>(&window_->input());
        scene_->setUiDrawHook([this](engine::SpriteBatch& sprites, const engine::Camera& camera) {
            ui_.draw(runtime_->engine(), sprites, camera);
            ui_.uploadTextures();
        });
        engine.setRenderHook([this] { scene_->render(runtime_->engine(), viewport_); });
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        return true;
    }

    ~WindowedGame() {
        if (runtime_) {
            runtime_->engine().setRenderHook({});
            runtime_->engine().setService<engine::Input>(nullptr);
        }
        if (scene_) scene_->setUiDrawHook({});
        scene_.reset();
        runtime_.reset();
        if (!folders_.data.empty()) std::filesystem::remove_all(folders_.data);
    }

    // One whole frame as the app makes it; its length in milliseconds, and the CPU time of the
    // main thread in `cpuMs`.
    double frame(double* cpuMs = nullptr) {
        const double cpuStart = threadCpuMs();
        const Clock::time_point start = Clock::now();
        window_->pollEvents();
        const glm::ivec2 size = window_->framebufferSize();
        runtime_->screen().setSize(size);
        viewport_ = {0, 0, size.x, size.y};
        runtime_->engine().runFrame(std::chrono::duration<float>(start - last_).count());
        last_ = start;
        window_->swapBuffers();
        if (cpuMs) *cpuMs = threadCpuMs() - cpuStart;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    bool press(const std::string& path) { return runtime_->ui().click(path); }

private:
    // The internet monitor's probe (a request every 5 s) allocates for itself; these figures are
    // the menus' own.
    Options options_{.offline = true};
    RunFolders folders_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<GameRuntime> runtime_;
    std::unique_ptr<engine::SceneRenderer> scene_;
    engine::UiRenderer ui_;
    engine::Viewport viewport_;
    Clock::time_point last_ = Clock::now();
};

// What a player presses to open and close each panel, in turn.
const char* const kSequence[] = {
    "UI_spaceCamera/Settings",
    "UI_spaceOverlay/MenuPanels/SettingsFrame/Settings/Game/About",
    "UI_spaceOverlay/TopBar/Bar/Close",
    "UI_spaceOverlay/MenuPanels/SettingsFrame/Settings/Game/CloseGame",
    "UI_spaceOverlay/MenuPanels/CloseGameFrame/CloseGame/Answers/No",
    "UI_spaceOverlay/TopBar/Bar/Close",
    "UI_spaceCamera/Stats",
    "UI_spaceOverlay/TopBar/Bar/Close",
};

void BM_PanelOpenClose(benchmark::State& state) {
    WindowedGame game;
    if (!game.open(state)) return;
    std::vector<double> frameMs;
    std::vector<double> cpuMs;
    frameMs.reserve(static_cast<std::size_t>(kRounds) * std::size(kSequence) * 120);
    cpuMs.reserve(frameMs.capacity());
    int missed = 0;
    for (auto _ : state) {
        const Clock::time_point began = Clock::now();
        for (int round = 0; round < kRounds; ++round)
            for (const char* path : kSequence) {
                if (!game.press(path)) ++missed;
                const Clock::time_point pressed = Clock::now();
                while (std::chrono::duration<double>(Clock::now() - pressed).count() < kSettleSeconds) {
                    double cpu = 0.0;
                    frameMs.push_back(game.frame(&cpu));
                    cpuMs.push_back(cpu);
                }
            }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
    }
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["worst_ms"] = sorted.back();
    state.counters["over_budget"] =
        static_cast<double>(std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > kFrameBudgetMs; }));
    state.counters["missed_presses"] = missed;
    std::sort(cpuMs.begin(), cpuMs.end());
    state.counters["cpu_median_ms"] = cpuMs[cpuMs.size() / 2];
    state.counters["cpu_worst_ms"] = cpuMs.back();
    if (screenState() != states::home_Scr) state.SkipWithError("the sequence did not end at home");
}

void BM_PanelOpenSteady(benchmark::State& state) {
    WindowedGame game;
    if (!game.open(state)) return;
    game.press("UI_spaceCamera/Settings");
    for (int i = 0; i < 120; ++i) game.frame();
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        const Clock::time_point began = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - began).count() < 60.0) {
            CountedSpan span;
            game.frame();
            allocations += span.count();
            ++frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["allocs"] = static_cast<double>(allocations);
    if (screenState() != states::settings_Scr) state.SkipWithError("the settings panel did not stay open");
}

BENCHMARK(BM_PanelOpenClose)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelOpenSteady)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
