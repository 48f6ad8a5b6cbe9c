/*
 * Starts a program as a child process with its output sent to two files in a temporary folder,
 * lets the caller signal it while it runs, and collects the exit code and both texts at the end.
 * The child's pid is the shared state: above zero there is a process to signal or reap, and -1
 * makes the signalling calls do nothing. Finishing reaps the child and resets the pid, and the
 * destructor does the same for a run nobody finished.
 */
#include "tests/app/run_app.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace testing_support {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

AppProcess::AppProcess(const std::vector<std::string>& args, const std::vector<std::string>& removeEnvironment,
                       const std::vector<std::string>& launcher)
    : output_(std::make_unique<TempFolder>()) {
    const std::string outPath = (output_->path() / "out.txt").string();
    const std::string errPath = (output_->path() / "err.txt").string();

    // argv will point into these strings, so the list must be complete before the pointers are
    // taken.
    std::vector<std::string> words = launcher;
    words.push_back(STACKORAMA_EXE);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        // The "=" keeps the match to whole names: removing HOME drops "HOME=/root" but keeps
        // "HOMEPAGE=x".
        const bool removed = std::any_of(removeEnvironment.begin(), removeEnvironment.end(),
                                         [&](const std::string& name) { return entry.rfind(name + "=", 0) == 0; });
        if (!removed) envp.push_back(*e);
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The search through PATH lets a launcher be a bare command name.
    if (posix_spawnp(&child_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

AppProcess::~AppProcess() {
    // A zero timeout still polls once, then kills a child that is running or paused.
    if (child_ > 0) finish(0.0);
}

// A stop signal takes effect a moment after it is sent: until the process shows as stopped it
// may still write (and a folder taken away meanwhile would see it).
void AppProcess::pause() const {
    if (child_ <= 0) return;
    ::kill(child_, SIGSTOP);
    const std::string stat = "/proc/" + std::to_string(child_) + "/stat";
    for (int i = 0; i < 2000; ++i) {
        const std::string line = readFile(stat);
        // The command name before the state letter is in parentheses and may itself contain ") ",
        // hence the search from the end. An empty read means the process is gone.
        const std::size_t state = line.rfind(") ");
        if (state == std::string::npos || line[state + 2] == 'T' || line[state + 2] == 'Z') return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void AppProcess::resume() const {
    if (child_ > 0) ::kill(child_, SIGCONT);
}

void AppProcess::interrupt() const {
    if (child_ > 0) ::kill(child_, SIGINT);
}

AppRun AppProcess::finish(double timeoutSeconds) {
    AppRun run;
    if (child_ > 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        int status = 0;
        pid_t done = 0;
        // waitpid gives 0 while the child runs, its pid once reaped and -1 on an error, which
        // leaves exitCode at -1.
        while ((done = ::waitpid(child_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (done == 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, &status, 0);
        } else if (done == child_ && WIFEXITED(status)) {
            run.exitCode = WEXITSTATUS(status);
        }
        // A reaped pid may be reused by the system, so it must not be signalled again.
        child_ = -1;
    }
    run.out = readFile((output_->path() / "out.txt").string());
    run.err = readFile((output_->path() / "err.txt").string());
    return run;
}

AppRun runApp(const std::vector<std::string>& args, const std::vector<std::string>& removeEnvironment) {
    return AppProcess(args, removeEnvironment).finish();
}

}  // namespace testing_support
