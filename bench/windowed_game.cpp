/*
 * Boots the game in a window and times its frames for the benchmarks. open() has to succeed before
 * frame() is called: it steps the runtime to the home screen undrawn, then creates the view and
 * runs warm-up frames. The times frame() gives back are collected by the caller and passed to
 * reportFrames().
 */
#include "bench/windowed_game.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "bench/bench_window.h"
#include "engine/core/percentile.h"

namespace bench {
namespace {

constexpr float kBootFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;

}  // namespace

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Counts as loading while there is no controller, so open() can poll it from the first boot step.
states screenState() { return gameController::instance ? gameController::instance->currentState : states::loading_Scr; }

void reportFrames(benchmark::State& state, std::vector<double> frameMs, std::vector<double> cpuMs, double budgetMs,
                  const std::string& overName) {
    if (frameMs.empty()) return;
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters[overName] =
        static_cast<double>(std::count_if(frameMs.begin(), frameMs.end(), [budgetMs](double ms) { return ms > budgetMs; }));
    state.counters["median_ms"] = engine::percentile(frameMs, 50);
    state.counters["p99_ms"] = engine::percentile(frameMs, 99);
    state.counters["worst_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
    state.counters["cpu_median_ms"] = engine::percentile(cpuMs, 50);
    state.counters["cpu_worst_ms"] = *std::max_element(cpuMs.begin(), cpuMs.end());
}

bool WindowedGame::open(benchmark::State& state, const std::string& name, glm::ivec2 screen, const std::function<bool()>& atHome) {
    window_ = openWindow(state, {.size = screen, .msaaSamples = 0});
    if (!window_) return false;
    folders_ = {.data = std::filesystem::temp_directory_path() / ("stackorama_" + name + "_" + std::to_string(::getpid())),
                .content = STACKORAMA_CONTENT_DIR};
    std::filesystem::create_directories(folders_.data.path());
    runtime_ = std::make_unique<GameRuntime>(options_, folders_, engine::AudioOutput::Silent);
    engine::Engine& engine = runtime_->engine();
    runtime_->screen().setSize(screen);
    runtime_->start();
    // At most 1200 steps of 1/60 s, 20 seconds of game time, so a boot stuck before home ends in
    // an error, not a hang.
    for (int i = 0; i < 1200 && screenState() != states::home_Scr; ++i) engine.runFrame(kBootFrame);
    if (screenState() != states::home_Scr) {
        state.SkipWithError("the game did not reach home");
        return false;
    }
    // The view does not exist yet, so atHome must not call frame() or view().
    if (atHome && !atHome()) return false;
    view_ = GameView::create(*runtime_, *window_);
    if (!view_) {
        state.SkipWithError("no renderer");
        return false;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    return true;
}

WindowedGame::~WindowedGame() {
    // The view goes before the runtime it was created from, and the folder after both. window_ is
    // destroyed after this body, so it outlasts them.
    view_.reset();
    runtime_.reset();
    if (!folders_.data.path().empty()) std::filesystem::remove_all(folders_.data.path());
}

double WindowedGame::frame(double* cpuMs) {
    const double cpuStart = threadCpuMs();
    const Clock::time_point start = Clock::now();
    view_->beginFrame();
    // The step runs from the previous frame's start to this one's, so time spent between frames
    // counts. The first warm-up frame also takes in the boot, as last_ dates from construction.
    runtime_->engine().runFrame(std::chrono::duration<float>(start - last_).count());
    last_ = start;
    view_->endFrame();
    if (afterFrame_) afterFrame_();
    if (cpuMs) *cpuMs = threadCpuMs() - cpuStart;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace bench
