// The game in its window (under xvfb-run: Mesa's llvmpipe), booted to home and drawn as the app
// draws it, with real frame times: what the window benchmarks drive.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>

#include "app/game_runtime.h"
#include "app/game_view.h"
#include "engine/platform/window.h"
#include "game/flow/gameController.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// CPU time of this thread: what a frame costs the game itself, the rasteriser's threads and
// other processes on a busy machine left out.
double threadCpuMs();

states screenState();

// Frame times in milliseconds (whole frames, and the main thread's CPU in each) as counters:
// frames, median_ms, p99_ms, worst_ms, `overName` (how many took longer than budgetMs),
// cpu_median_ms and cpu_worst_ms.
void reportFrames(benchmark::State& state, std::vector<double> frameMs, std::vector<double> cpuMs, double budgetMs,
                  const std::string& overName);

class WindowedGame {
public:
    // Opens the window at `screen`, boots to home and warms up; false (and the benchmark
    // skipped, with the reason) without a display or a home screen. `name` names the data folder.
    // `atHome` runs once the game is at home, before anything is drawn, to set a scene up; false
    // from it (having said why with SkipWithError) ends the benchmark there.
    bool open(benchmark::State& state, const std::string& name, glm::ivec2 screen = {540, 960}, const std::function<bool()>& atHome = {});
    ~WindowedGame();

    // One whole frame as the app makes it, then what was set to act after each frame (the bot);
    // its length in milliseconds, and the CPU time of the main thread in `cpuMs`.
    double frame(double* cpuMs = nullptr);
    void setAfterFrame(std::function<void()> act) { afterFrame_ = std::move(act); }

    bool press(const std::string& path) { return runtime_->ui().tap(path).hit(); }
    engine::Window& window() { return *window_; }
    engine::Engine& engine() { return runtime_->engine(); }
    GameRuntime& runtime() { return *runtime_; }
    GameView& view() { return *view_; }

private:
    // The internet monitor's probe (a request every 5 s) allocates for itself; these figures are
    // the game's own.
    Options options_{.offline = true};
    RunFolders folders_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<GameRuntime> runtime_;
    std::unique_ptr<GameView> view_;
    std::function<void()> afterFrame_;
    Clock::time_point last_ = Clock::now();
};

}  // namespace bench
