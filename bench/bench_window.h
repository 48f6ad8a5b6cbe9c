// A window for a benchmark that draws (under xvfb-run: Mesa's llvmpipe), or the benchmark
// skipped with the reason.
#pragma once

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/window.h"

namespace bench {

inline std::unique_ptr<engine::Window> openWindow(benchmark::State& state, const engine::WindowSettings& settings) {
    engine::WindowOpenResult opened = engine::Window::open(settings);
    if (!opened.window) state.SkipWithError(("no display (run under xvfb-run): " + opened.error).c_str());
    return std::move(opened.window);
}

}  // namespace bench
