// The leaderboard on this computer: reporting a round's score (a transaction in SQLite), and
// loading what the leaderboard screen shows (the best ten and the latest round) from a
// database that holds 10,000 scores.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/os_random.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kStoredScores = 10'000;

struct Board {
    testing_support::TempFolder folder;
    engine::Engine engine{engine::EngineOptions{.echoLog = false, .dataFolder = folder.path()}};
    localLeaderboard board{folder.path(), PlayerNameWords{{"Fluffy"}, {"Waffle"}}};
    Board() {
        board.authenticateLocalPlayer([](bool) {});
    }
    void report(std::int64_t score) {
        board.reportScore({score, "Golden Pancake", engine::osRandomHexId(), 1'766'000'000 + score}, "highscores", [](bool) {});
    }
};

void BM_ReportScore(benchmark::State& state) {
    Board b;
    std::int64_t score = 0;
    for (auto _ : state) b.report(++score % 997);
}
BENCHMARK(BM_ReportScore)->Unit(benchmark::kMicrosecond);

void BM_LoadBoardOf10000(benchmark::State& state) {
    Board b;
    for (int i = 0; i < kStoredScores; ++i) b.report((i * 7919) % 5000);
    for (auto _ : state) {
        ScorePage page;
        b.board.loadScores("highscores", 10, [&](bool, const ScorePage& p) { page = p; });
        benchmark::DoNotOptimize(page);
        if (page.best.size() != 10) state.SkipWithError("the board did not load");
    }
    engine::SqlStatement count = b.board.database().prepare("SELECT COUNT(*) FROM scores");
    state.counters["stored"] = count.step() ? static_cast<double>(count.columnInt(0)) : 0.0;
}
BENCHMARK(BM_LoadBoardOf10000)->Unit(benchmark::kMicrosecond);

}  // namespace
