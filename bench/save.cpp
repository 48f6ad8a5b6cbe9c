// The save file: encoding and decoding a record whose lists hold 100 entries each, and a
// whole crash-safe save to disk including its fsyncs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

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

void BM_SaveGameDataFile(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("stackorama-bench-save-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = gameDataPath(folder);
  const GameData data = recordWithLongLists();
  for (auto _ : state) {
    if (!saveGameDataFile(file, data)) state.SkipWithError("save failed");
  }
  std::filesystem::remove_all(folder);
}
// The fsyncs wait on the disk, not the CPU, so wall time is what counts.
BENCHMARK(BM_SaveGameDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
