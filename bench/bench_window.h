// A window for a benchmark that draws (under xvfb-run: Mesa's llvmpipe), and frames timed with
// the GPU's work in them.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/percentile.h"
#include "engine/platform/window.h"
#include "engine/render/gl.h"

namespace bench {

// Null, and the benchmark skipped with the reason, without a display.
inline std::unique_ptr<engine::Window> openWindow(benchmark::State& state, const engine::WindowSettings& settings) {
    engine::WindowOpenResult opened = engine::Window::open(settings);
    if (!opened.window) state.SkipWithError(("no display (run under xvfb-run): " + opened.error).c_str());
    return std::move(opened.window);
}

// Shows the frame begun at `start`, waits for the GPU to finish it, and gives its time to the
// benchmark as the iteration's and to `frameMs`.
inline void endGpuFrame(benchmark::State& state, engine::Window& window, std::chrono::steady_clock::time_point start,
                        std::vector<double>& frameMs) {
    window.swapBuffers();
    glFinish();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    frameMs.push_back(elapsed.count() * 1000.0);
}

// "median_ms" of the frames, "meshes" drawn in the last, and the GPU's name as the label.
inline void reportGpuFrames(benchmark::State& state, std::vector<double> frameMs, int meshDraws) {
    state.counters["median_ms"] = engine::percentile(std::move(frameMs), 50);
    state.counters["meshes"] = meshDraws;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

}  // namespace bench
