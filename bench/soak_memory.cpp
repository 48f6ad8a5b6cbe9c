// Memory over long play: the app's bot plays offline rounds of the real game, headless, as
// `stackorama --headless --offline --bot N --skill 0.5` plays them, and the live heap (glibc's
// count of bytes in use, every arena and every block mapped by itself, after malloc_trim) and
// the resident set are read every 250 rounds. After warm-up (every text, effect and sound made
// once, the debug log's 4,096 recent lines filled) the heap should stay flat.
//   BM_SoakMemory/rounds:N  counters: heap_mb and rss_mb after the last round, and
//                           heap_growth_kb_per_1000_rounds from round 500 to the end; the
//                           curve goes to stderr as one line per 250 rounds.
// 2,000 rounds take about ten minutes on a busy machine; run it alone.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/bot.h"
#include "app/game_runtime.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kStep = 250;
constexpr int kWarmUp = 500;
constexpr float kSkill = 0.5f;  // rounds of a dozen items or so
constexpr float kFrameTime = 1.0f / 60.0f;

// Blocks large enough for malloc to map them by themselves are not in uordblks.
double heapMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double rssMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_SoakMemory(benchmark::State& state) {
    const int rounds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        testing_support::TempFolder data;
        Options options;
        options.seed = 7;
        options.offline = true;
        GameRuntime runtime(options, {.data = data.path(), .content = STACKORAMA_CONTENT_DIR}, engine::AudioOutput::Silent);
        runtime.start();
        Bot bot(runtime.engine(), runtime.ui(), {.skill = kSkill, .seed = options.seed});
        double heapAtWarmUp = 0.0;
        int next = kStep;
        while (bot.roundsPlayed() < rounds) {
            runtime.engine().runFrame(kFrameTime);
            bot.act(0.0);
            if (bot.roundsPlayed() < next) continue;
            malloc_trim(0);
            const double heap = heapMb();
            if (next == kWarmUp) heapAtWarmUp = heap;
            std::fprintf(stderr, "round %5d: heap %6.2f MB, resident %6.2f MB\n", next, heap, rssMb());
            state.counters["heap_mb"] = heap;
            state.counters["rss_mb"] = rssMb();
            if (next > kWarmUp)
                state.counters["heap_growth_kb_per_1000_rounds"] = (heap - heapAtWarmUp) * 1024.0 * 1000.0 / (next - kWarmUp);
            next += kStep;
        }
        runtime.finish(0);
    }
}
BENCHMARK(BM_SoakMemory)->ArgName("rounds")->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
