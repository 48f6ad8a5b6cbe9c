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
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/counting_allocator.h"
#include "bench/windowed_game.h"

namespace {

using bench::Clock;
using bench::screenState;
using bench::WindowedGame;

constexpr double kSettleSeconds = 0.8;  // the bar's slide (0.4 s) and the appear animations
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kRounds = 10;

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
    if (!game.open(state, "bench_menus")) return;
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
    bench::reportFrames(state, std::move(frameMs), std::move(cpuMs), kFrameBudgetMs, "over_budget");
    state.counters["missed_presses"] = missed;
    if (screenState() != states::home_Scr) state.SkipWithError("the sequence did not end at home");
}

void BM_PanelOpenSteady(benchmark::State& state) {
    WindowedGame game;
    if (!game.open(state, "bench_menus")) return;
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
