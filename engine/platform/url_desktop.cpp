#include "engine/platform/url_open.h"

#include <cstring>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

bool openWebAddress(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ); error != 0) {
        debugLog("[url] cannot start xdg-open for '" + url + "': " + std::strerror(error));
        return false;
    }
    // The browser may outlive the call by far; a detached waiter reaps the opener so no zombie
    // is left behind, without blocking the frame loop.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace engine
