#include "bench/windowed_game.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>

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

states screenState() { return gameController::instance ? gameController::instance->currentState : states::loading_Scr; }

void reportFrames(benchmark::State& state, std::vector<double> frameMs, std::vector<double> cpuMs, double budgetMs,
                  const std::string& overName) {
    if (frameMs.empty()) return;
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters[overName] =
        static_cast<double>(std::count_if(frameMs.begin(), frameMs.end(), [budgetMs](double ms) { return ms > budgetMs; }));
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p99_ms"] = frameMs[frameMs.size() * 99 / 100];
    state.counters["worst_ms"] = frameMs.back();
    std::sort(cpuMs.begin(), cpuMs.end());
    state.counters["cpu_median_ms"] = cpuMs[cpuMs.size() / 2];
    state.counters["cpu_worst_ms"] = cpuMs.back();
}

bool WindowedGame::open(benchmark::State& state, const std::string& name, glm::ivec2 screen) {
    engine::WindowOpenResult opened = engine::Window::open({.size = screen, .msaaSamples = 0});
    if (!opened.window) {
        state.SkipWithError(("no display (run under xvfb-run): " + opened.error).c_str());
        return false;
    }
    window_ = std::move(opened.window);
    folders_ = {.data = std::filesystem::temp_directory_path() / ("stackorama_" + name + "_" + std::to_string(::getpid())),
                .content = STACKORAMA_CONTENT_DIR};
    std::filesystem::create_directories(folders_.data.path());
    runtime_ = std::make_unique<GameRuntime>(options_, folders_, engine::AudioOutput::Silent);
    engine::Engine& engine = runtime_->engine();
    scene_ = engine::SceneRenderer::create(&runtime_->assets());
    runtime_->screen().setSize(screen);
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

WindowedGame::~WindowedGame() {
    if (runtime_) {
        runtime_->engine().setRenderHook({});
        runtime_->engine().setService<engine::Input>(nullptr);
    }
    if (scene_) scene_->setUiDrawHook({});
    scene_.reset();
    runtime_.reset();
    if (!folders_.data.path().empty()) std::filesystem::remove_all(folders_.data.path());
}

double WindowedGame::frame(double* cpuMs) {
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

}  // namespace bench
