// How many replays one core verifies a second: the bot plays rounds headless (the game keeps
// each with its replay), they are exported, and each is played again by the verifier's own
// re-play (the game's headless round, in a child process each), one after another. The CPU
// time spent is the figure, so a busy machine's waiting does not count against it.
//
//   bench_verify_replays [--rounds N]   (default 20; 1 to 500)
//   bench_verify_replays --help         prints that and runs nothing
#include "game/replay/replayFile.h"
#include "server/verifier/game_replay.h"
#include "tests/support/temp_folder.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr const char* kUsage = "usage: bench_verify_replays [--rounds N]\n";

// This process's and its finished children's: each re-play runs in a child of its own.
double cpuSeconds() {
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    return total;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    int rounds = 20;
    if (args.size() == 1 && args[0] == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "--rounds" && std::atoi(args[1].c_str()) >= 1 && std::atoi(args[1].c_str()) <= 500) {
        rounds = std::atoi(args[1].c_str());
    } else if (!args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    testing_support::TempFolder folder;
    const std::string game = STACKORAMA_EXE, data = (folder.path() / "data").string();
    // Only our own temporary paths and numbers reach the shell.
    const std::string play =
        "'" + game + "' --headless --offline --bot " + std::to_string(rounds) + " --seed 7 --data-dir '" + data + "' >/dev/null 2>&1";
    if (std::system(play.c_str()) != 0) {
        std::fprintf(stderr, "bench_verify_replays: the bot's rounds did not play\n");
        return 1;
    }
    std::vector<std::string> replays;
    for (int round = 1; round <= rounds; ++round) {
        const std::string file = (folder.path() / ("round" + std::to_string(round) + ".replay")).string();
        const std::string exported =
            "'" + game + "' replay export --round " + std::to_string(round) + " '" + file + "' --data-dir '" + data + "' >/dev/null 2>&1";
        if (std::system(exported.c_str()) != 0) {
            std::fprintf(stderr, "bench_verify_replays: round %d has no replay\n", round);
            return 1;
        }
        replays.push_back(readAll(file));
    }

    double gameSeconds = 0, bytes = 0;
    long long points = 0, wrong = 0;
    const double start = cpuSeconds();
    for (const std::string& replay : replays) {
        const ReplayRead read = decodeReplay(std::span(reinterpret_cast<const std::uint8_t*>(replay.data()), replay.size()));
        const verifier::Replayed played = verifier::replayInTheGame(replay);
        if (!read.replay || played.kind != verifier::Replayed::Kind::played || played.points != read.replay->result.points ||
            played.items != read.replay->result.items)
            ++wrong;
        if (read.replay) {
            gameSeconds += read.replay->result.ticks / 100.0;
            points += read.replay->result.points;
        }
        bytes += static_cast<double>(replay.size());
    }
    const double cpu = cpuSeconds() - start;
    const double count = static_cast<double>(replays.size());
    std::printf("verify replays: %zu bot rounds (mean %.0f points, %.1f s of play, %.0f bytes), played again one at a time\n",
                replays.size(), static_cast<double>(points) / count, gameSeconds / count, bytes / count);
    std::printf(
        "  %.2f CPU s in all: %.3f CPU s a replay = %.2f replays a second per core (%.0f s of play verified per CPU second); %lld not "
        "as recorded\n",
        cpu, cpu / count, count / cpu, gameSeconds / cpu, wrong);
    return wrong == 0 ? 0 : 1;
}
