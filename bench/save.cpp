// The save file: encoding and decoding a record whose lists hold 100 entries each, and a
// whole crash-safe save to disk including its fsyncs; and what start-up adds once: the lock on
// the data folder and the real write that checks the folder takes files.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/serial/atomic_file.h"
#include "game/progress/gameDataFile.h"

namespace {

GameData recordWithLongLists() {
    GameData data;
    data.setPlayerWallet(12345);
    data.setPlayerHighScore_01(678);
    const auto entries = [](std::int32_t seed) {
        auto list = std::make_shared<std::vector<std::int32_t>>(100);
        for (std::size_t i = 0; i < list->size(); ++i) (*list)[i] = static_cast<std::int32_t>((i + static_cast<std::size_t>(seed)) % 2);
        return list;
    };
    data.setFoodOnStash(entries(0));
    data.setStickyToppingsOnStash(entries(1));
    data.setWallsOnStash(entries(2));
    data.setLastDailyRewardDate({638397614450000000, engine::DateTimeKind::Utc});
    return data;
}

void BM_EncodeGameData(benchmark::State& state) {
    const GameData data = recordWithLongLists();
    for (auto _ : state) benchmark::DoNotOptimize(encodeGameData(data));
}
BENCHMARK(BM_EncodeGameData)->Unit(benchmark::kMicrosecond);

void BM_DecodeGameData(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = encodeGameData(recordWithLongLists());
    for (auto _ : state) benchmark::DoNotOptimize(decodeGameData(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeGameData)->Unit(benchmark::kMicrosecond);

// A data folder of the benchmark's own, removed at the end.
struct BenchFolder {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("stackorama-bench-save-" + std::to_string(::getpid()));
    BenchFolder() { std::filesystem::create_directories(path); }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

void BM_SaveGameDataFile(benchmark::State& state) {
    const BenchFolder folder;
    const auto file = gameDataPath(folder.path);
    const GameData data = recordWithLongLists();
    for (auto _ : state) {
        if (!saveGameDataFile(file, data)) state.SkipWithError("save failed");
    }
}
// The fsyncs wait on the disk, not the CPU, so wall time is what counts.
BENCHMARK(BM_SaveGameDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Taken and let go: a run takes it once and holds it to the end.
void BM_TakeDataFolderLock(benchmark::State& state) {
    const BenchFolder folder;
    for (auto _ : state) {
        engine::FolderLock lock;
        std::string error;
        if (lock.take(folder.path, error) != engine::FolderLock::Outcome::Held) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_TakeDataFolderLock)->Unit(benchmark::kMicrosecond);

void BM_CheckDataFolderTakesWrites(benchmark::State& state) {
    const BenchFolder folder;
    const auto file = gameDataPath(folder.path);
    for (auto _ : state) {
        if (engine::tryWritingBeside(file)) state.SkipWithError("the folder refused a write");
    }
}
BENCHMARK(BM_CheckDataFolderTakesWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
