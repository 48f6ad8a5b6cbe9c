#include "engine/platform/url.h"

#include <cstring>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"
#include "engine/net/web_address.h"

extern char** environ;

namespace engine {

bool openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        debugLog("[url] refusing to open '" + url + "': not a plain http or https address");
        return false;
    }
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

std::string escapeUrlQueryValue(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size() * 3);
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool asciiAlnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (asciiAlnum || std::string_view("*-._").find(c) != std::string_view::npos) {
            escaped += c;
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

}  // namespace engine
