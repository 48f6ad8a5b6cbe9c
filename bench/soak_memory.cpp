// Memory over long play: the app's bot plays rounds of the real game, headless, as
// `stackorama --headless --bot N --skill 0.5` plays them, and the live heap (glibc's count of
// bytes in use, every arena and every block mapped by itself, after malloc_trim) and the
// resident set are read every 250 rounds. After warm-up (every text, effect and sound made
// once, the debug log's 4,096 recent lines filled) the heap should stay flat.
//   BM_SoakMemory/rounds:N        offline
//   BM_SoakMemoryOnline/rounds:N  online, shopping and watching clips (--shop --watch-clips),
//                                 against the tests' HTTP server for the probe and the date and
//                                 the scores service over a Redis of its own, all on loopback
//   counters: heap_mb and rss_mb after the last round, and heap_growth_kb_per_1000_rounds from
//   round 500 to the end; the curve goes to stderr as one line per 250 rounds.
// 2,000 rounds offline take about ten minutes on a busy machine, 1,000 online about fifteen;
// run one at a time (--benchmark_filter), alone.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "app/bot.h"
#include "app/game_runtime.h"
#include "tests/support/child_process.h"
#include "tests/support/redis_server.h"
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

// The services of an online run, each a process of its own so that their memory is not counted
// as the game's; the scores service's limits are above what the bot's pace sends.
class LoopbackServices {
public:
    explicit LoopbackServices(const std::filesystem::path& folder) : folder_(folder), redis_(folder) {}

    // Points the options at them; false when one did not start.
    bool start(Options& options) {
        const int port = testing_support::freeLoopbackPort();
        if (!redis_.start() ||
            !scores_.start({STACKORAMA_SCORES_PROGRAM, "--listen", "127.0.0.1:" + std::to_string(port), "--redis",
                            "127.0.0.1:" + std::to_string(redis_.port()), "--player-limit", "1000000", "--address-limit", "1000000"},
                           (folder_ / "scores.log").string()) ||
            !scores_.waitForPort(port) || !web_.start({STACKORAMA_TEST_SERVER_PROGRAM}, (folder_ / "web.log").string()))
            return false;
        const std::string address = webAddress();
        if (address.empty()) return false;
        options.probeUrl = options.dateUrl = address;
        options.scoresUrl = "http://127.0.0.1:" + std::to_string(port);
        return true;
    }

private:
    // From the test server's first line, "serving on http://127.0.0.1:PORT/ (Ctrl-C ends)".
    std::string webAddress() {
        const std::string prefix = "serving on ";
        for (int i = 0; i < 1000 && web_.running(); ++i) {
            std::ifstream said(folder_ / "web.log");
            std::string line;
            // Not at the end of the file: the line was written whole.
            if (std::getline(said, line) && !said.eof() && line.rfind(prefix, 0) == 0)
                return line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    std::filesystem::path folder_;
    testing_support::RedisServer redis_;
    testing_support::ChildProcess scores_;
    testing_support::ChildProcess web_;
};

void soak(benchmark::State& state, Options& options, const std::filesystem::path& data, bool shopAndWatch) {
    const int rounds = static_cast<int>(state.range(0));
    GameRuntime runtime(options, {.data = data, .content = STACKORAMA_CONTENT_DIR}, engine::AudioOutput::Silent);
    runtime.start();
    Bot bot(runtime.engine(), runtime.ui(), {.skill = kSkill, .seed = options.seed, .shop = shopAndWatch, .watchClips = shopAndWatch});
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
        if (next > kWarmUp) state.counters["heap_growth_kb_per_1000_rounds"] = (heap - heapAtWarmUp) * 1024.0 * 1000.0 / (next - kWarmUp);
        next += kStep;
    }
    runtime.finish(0);
}

void BM_SoakMemory(benchmark::State& state) {
    for (auto _ : state) {
        testing_support::TempFolder data;
        Options options;
        options.seed = 7;
        options.offline = true;
        soak(state, options, data.path(), false);
    }
}
BENCHMARK(BM_SoakMemory)->ArgName("rounds")->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SoakMemoryOnline(benchmark::State& state) {
    for (auto _ : state) {
        testing_support::TempFolder data;
        testing_support::TempFolder servers;
        LoopbackServices services(servers.path());
        Options options;
        options.seed = 7;
        if (!services.start(options)) {
            state.SkipWithError("the loopback services did not start (redis-server, stackorama-scores, stackorama-test-server)");
            return;
        }
        soak(state, options, data.path(), true);
    }
}
BENCHMARK(BM_SoakMemoryOnline)->ArgName("rounds")->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
