// Ctrl+C and SIGTERM on the real executable: they end the run even while it waits on the system,
// here on a terminal's pipe that nobody reads any more (a pager left open, a stalled ssh).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The game with its output into a pipe that is never read: once the pipe is full, every line it
// prints waits.
class StalledGame {
public:
    explicit StalledGame(std::vector<std::string> args) {
        int ends[2];
        if (pipe(ends) != 0) return;
        read_ = ends[0];
        // One page fills within a second of play.
        fcntl(read_, F_SETPIPE_SZ, 4096);
        std::vector<std::string> words = {STACKORAMA_EXE};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
    }
    ~StalledGame() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (read_ >= 0) close(read_);
    }

    bool started() const { return pid_ > 0; }

    // Whether the pipe filled up (the game then waits to write: the pipe stays as it is for half a
    // second) within the time.
    bool waitUntilStalled(std::chrono::seconds limit) const {
        int last = 0;
        auto since = Clock::now();
        for (const auto end = Clock::now() + limit; Clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            int queued = 0;
            if (ioctl(read_, FIONREAD, &queued) != 0) return false;
            if (queued != last) {
                last = queued;
                since = Clock::now();
            } else if (queued > 0 && Clock::now() - since > std::chrono::milliseconds(500)) {
                return true;
            }
        }
        return false;
    }

    // Sends the signal; true once the game has ended, within the time.
    bool endsOn(int signal, std::chrono::seconds limit) {
        kill(pid_, signal);
        for (const auto end = Clock::now() + limit; Clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return true;
            }
        }
        return false;
    }

private:
    pid_t pid_ = -1;
    int read_ = -1;
};

// The first signal lets the run end as it does by itself, if it can get on; a run that cannot
// is ended by the second.
TEST(AppSignals, CtrlCOrSigtermEndsARunWaitingToPrint) {
    testing_support::TempFolder folder;
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        StalledGame game({"--headless", "--bot", "100000", "--skill", "0", "--data-dir", (folder.path() / "data").string()});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.waitUntilStalled(std::chrono::seconds(60))) << "the game printed too little to fill a pipe";
        EXPECT_TRUE(game.endsOn(signal, std::chrono::seconds(2)) || game.endsOn(signal, std::chrono::seconds(10)));
    }
}

}  // namespace
