// Runs the real stackorama executable with arguments and collects what it printed.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class TempFolder;

struct AppRun {
    int exitCode = -1;  // -1: did not start, or was killed
    std::string out;
    std::string err;
};

// A run in the background, for tests that act while the game runs (pause it, take its folder
// away, start a second copy beside it).
class AppProcess {
public:
    // Names in removeEnvironment are left out of the environment. `launcher` words, when
    // given, go before the executable (a command that then runs it).
    explicit AppProcess(const std::vector<std::string>& args, const std::vector<std::string>& removeEnvironment = {},
                        const std::vector<std::string>& launcher = {});
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    // Returns once the run is stopped.
    void pause() const;
    void resume() const;
    // Ctrl-C, as a player in a terminal ends the game.
    void interrupt() const;
    // Waits for the end, at most timeoutSeconds (then the run is killed and reads as -1).
    AppRun finish(double timeoutSeconds = 120.0);

private:
    std::unique_ptr<TempFolder> output_;
    pid_t child_ = -1;
};

AppRun runApp(const std::vector<std::string>& args, const std::vector<std::string>& removeEnvironment = {});

std::string readFile(const std::string& path);

}  // namespace testing_support
