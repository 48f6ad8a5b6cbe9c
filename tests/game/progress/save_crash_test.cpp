/*
 * Runs sixty rounds in which a helper process rewrites one file, is killed after a random delay of
 * up to 3 ms, and the parent then loads what is left. startSaving returns a pid only once the
 * child's first byte has come through the pipe, so a finished record exists before the kill. The
 * file carries over from round to round, and each helper starts again at wallet 0.
 */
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

// Starts the helper with its stdout on a pipe and waits until it reports its first save.
pid_t startSaving(const fs::path& file) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string path = file.string();
    char* args[] = {const_cast<char*>(SAVE_CRASH_HELPER), path.data(), nullptr};
    pid_t child = -1;
    const bool started = ::posix_spawn(&child, SAVE_CRASH_HELPER, &actions, nullptr, args, environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    char signal = 0;
    // If the child exits without writing, read returns 0 at end of file. That works only because
    // the parent has already closed its own write end; with it open, the read would wait forever.
    const bool saving = started && ::read(pipeEnds[0], &signal, 1) == 1;
    ::close(pipeEnds[0]);
    return saving ? child : -1;
}

// Kills a process that keeps saving at random moments and checks that the file always holds
// one whole record, never a torn, empty or mixed one.
TEST(SaveCrash, AKilledSaveLeavesAWholeRecord) {
    const fs::path folder = fs::temp_directory_path() / ("stackorama-save-crash-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = gameDataPath(folder);

    // The fixed seed repeats the same delays in each run, though the point a kill hits still
    // depends on scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = startSaving(file);
        ASSERT_GT(child, 0) << "the helper did not start saving";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The helper's loop has no normal end, so an exit here means that a save or its start byte
        // failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the helper stopped on its own";

        const auto record = loadGameDataFile(file);
        ASSERT_TRUE(record.ok()) << record.error().describe();
        const GameData& data = record.value();
        ASSERT_GE(data.getPlayerWallet(), 0);
        // With wallet 73 the high score must be 146, with 23 entries of 73. Fields from two
        // different saves would disagree.
        EXPECT_EQ(data.getPlayerHighScore_01(), 2 * data.getPlayerWallet());
        const auto& entries = *data.getFoodOnStash();
        EXPECT_EQ(entries.size(), static_cast<std::size_t>(data.getPlayerWallet() % 50));
        EXPECT_TRUE(std::all_of(entries.begin(), entries.end(), [&](std::int32_t n) { return n == data.getPlayerWallet(); }));
    }
    fs::remove_all(folder);
}

}  // namespace
