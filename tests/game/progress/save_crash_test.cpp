#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "game/progress/gameDataFile.h"

namespace {

namespace fs = std::filesystem;

// Kills a process that keeps saving at random moments and checks that the file always holds
// one whole record: the old one or the new one, never a torn or empty file.
TEST(SaveCrash, AKilledSaveLeavesAWholeRecord) {
  const fs::path folder = fs::temp_directory_path() / ("stackorama-save-crash-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = gameDataPath(folder);
  GameData before;
  before.setPlayerWallet(-1);
  before.setPlayerHighScore_01(-2);
  ASSERT_TRUE(saveGameDataFile(file, before));

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicroseconds(0, 8000);
  int recordsFromTheHelper = 0;
  for (int round = 0; round < 80; ++round) {
    std::string path = file.string();
    char* args[] = {const_cast<char*>(SAVE_CRASH_HELPER), path.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, SAVE_CRASH_HELPER, nullptr, nullptr, args, environ), 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the helper stopped on its own in round " << round;

    const auto record = loadGameDataFile(file);
    ASSERT_TRUE(record.ok()) << "round " << round << ": " << record.error().describe();
    const GameData& data = record.value();
    EXPECT_EQ(data.getPlayerHighScore_01(), 2 * data.getPlayerWallet()) << "round " << round;
    if (data.getPlayerWallet() >= 0) {
      ++recordsFromTheHelper;
      const auto& entries = *data.getFoodOnStash();
      EXPECT_EQ(entries.size(), static_cast<std::size_t>(data.getPlayerWallet() % 50)) << "round " << round;
      EXPECT_TRUE(std::all_of(entries.begin(), entries.end(), [&](std::int32_t n) { return n == data.getPlayerWallet(); }));
    }
  }
  EXPECT_GT(recordsFromTheHelper, 0) << "the helper never got a save done";
  fs::remove_all(folder);
}

}  // namespace
