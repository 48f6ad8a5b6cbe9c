// Replays: how fast a round is verified, and how large the bot's are. The bot plays its 100
// rounds at seed 1 once, as `stackorama --headless --bot 100 --seed 1` plays them, and each
// round's replay is taken as the game keeps it.
//   BM_ReplaySizes        counters: median_bytes, largest_bytes, bytes_per_input (the mean)
//   BM_VerifyRound        the round nearest 60 s played again headless, as `replay verify` does;
//                         counters: round_seconds, times_real_time (game seconds per CPU second)
//                         and seconds_for_60s (CPU seconds to verify a 60-second round)
//   BM_VerifyAll          all 100 once; counters: rounds_per_core_second, matching (of 100)
// Run it on one core (taskset -c 3) for figures per core.
#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/bot.h"
#include "app/game_runtime.h"
#include "app/replay_command.h"
#include "engine/core/percentile.h"
#include "game/replay/roundRecorder.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kRounds = 100;
constexpr float kFrameSeconds = 1.0f / 60.0f;

const std::vector<Replay>& botRounds() {
    static const std::vector<Replay> rounds = [] {
        std::vector<Replay> kept;
        testing_support::TempFolder data;
        Options options;
        options.headless = true;
        options.seed = 1;
        options.offline = true;
        GameRuntime runtime(options, {.data = engine::DataFolder(data.path()), .content = STACKORAMA_CONTENT_DIR},
                            engine::AudioOutput::Silent);
        runtime.engine().log().setEcho(false);
        runtime.start();
        Bot bot(runtime.engine(), runtime.ui(), {.skill = 0.8f, .seed = options.seed});
        while (bot.roundsPlayed() < kRounds) {
            runtime.engine().runFrame(kFrameSeconds);
            const int before = bot.roundsPlayed();
            bot.act(0.0);
            if (bot.roundsPlayed() > before && roundRecorder::instance && roundRecorder::instance->lastRound())
                kept.push_back(*roundRecorder::instance->lastRound());
        }
        runtime.finish(0);
        return kept;
    }();
    return rounds;
}

double seconds(const Replay& replay) { return static_cast<double>(replay.result.ticks) / engine::GameTime::kTicksPerSecond; }

void BM_ReplaySizes(benchmark::State& state) {
    std::vector<double> sizes;
    double bytes = 0.0, inputs = 0.0;
    for (auto _ : state) {
        sizes.clear();
        for (const Replay& replay : botRounds()) {
            sizes.push_back(static_cast<double>(encodeReplay(replay).size()));
            bytes += sizes.back();
            inputs += static_cast<double>(replay.inputs.size());
        }
    }
    state.counters["rounds"] = static_cast<double>(sizes.size());
    state.counters["median_bytes"] = engine::percentile(sizes, 50);
    state.counters["largest_bytes"] = *std::max_element(sizes.begin(), sizes.end());
    const Replay empty{
        .build = botRounds().front().build, .foodName = botRounds().front().foodName, .wallName = botRounds().front().wallName};
    const double fixed = static_cast<double>(encodeReplay(empty).size()) * static_cast<double>(sizes.size());
    state.counters["bytes_per_input"] =
        (bytes / static_cast<double>(state.iterations()) - fixed) / (inputs / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ReplaySizes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_VerifyRound(benchmark::State& state) {
    const std::vector<Replay>& rounds = botRounds();
    const Replay& round = *std::min_element(rounds.begin(), rounds.end(), [](const Replay& a, const Replay& b) {
        return std::abs(seconds(a) - 60.0) < std::abs(seconds(b) - 60.0);
    });
    bool matched = true;
    for (auto _ : state) matched = playAgain(round, STACKORAMA_CONTENT_DIR).result == round.result && matched;
    if (!matched) state.SkipWithError("the round did not play again to its result");
    state.counters["round_seconds"] = seconds(round);
    state.counters["times_real_time"] = benchmark::Counter(seconds(round), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["seconds_for_60s"] =
        benchmark::Counter(seconds(round) / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VerifyRound)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_VerifyAll(benchmark::State& state) {
    int matching = 0;
    for (auto _ : state) {
        matching = 0;
        for (const Replay& round : botRounds()) matching += playAgain(round, STACKORAMA_CONTENT_DIR).result == round.result ? 1 : 0;
    }
    state.counters["matching"] = matching;
    state.counters["rounds_per_core_second"] = benchmark::Counter(kRounds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VerifyAll)->MeasureProcessCPUTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
