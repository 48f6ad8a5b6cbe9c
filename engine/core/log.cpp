#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/control_characters.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

// Maps the colour names the game uses to ANSI escapes; anything else prints uncoloured.
const char* ansiFor(std::string_view colour) {
    if (colour == "red") return "\033[31m";
    if (colour == "green") return "\033[32m";
    if (colour == "yellow" || colour == "orange") return "\033[33m";
    if (colour == "blue" || colour == "lightblue") return "\033[34m";
    if (colour == "magenta") return "\033[35m";
    if (colour == "cyan") return "\033[36m";
    return "\033[0m";
}

std::string toTerminal(std::string_view line) {
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '<') {
            size_t close = line.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = line.substr(i + 1, close - i - 1);
                if (tag.rfind("color=", 0) == 0) {
                    out += ansiFor(tag.substr(6));
                    i = close + 1;
                    continue;
                }
                if (tag == "/color") {
                    out += "\033[39m";
                    i = close + 1;
                    continue;
                }
                if (tag == "b") {
                    out += "\033[1m";
                    i = close + 1;
                    continue;
                }
                if (tag == "/b") {
                    out += "\033[22m";
                    i = close + 1;
                    continue;
                }
            }
        }
        out += line[i++];
    }
    return out + "\033[0m";
}

}  // namespace

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(std::string_view text) {
    // Lines carry outside text (servers' answers, file and player names): whatever it holds,
    // the terminal and the log file get no control character from it.
    const std::string line = escapeControlCharacters(text);
    if (lines_.size() == kRecentLines) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.emplace_back(line);
    if (echo_) {
        static const bool tty = isatty(STDERR_FILENO) != 0;
        std::string shown = tty ? toTerminal(line) : std::string(line);
        std::fprintf(stderr, "%s\n", shown.c_str());
    }
    if (file_) writeToFile(line);
}

void Log::writeToFile(std::string_view line) {
    const bool written =
        std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (written) return;
    // A full disk or a vanished folder: said once, and the log goes on without the file.
    const int error = errno;
    std::fclose(file_);
    file_ = nullptr;
    write("<color=red>LOG: cannot write " + filePath_ + ": " + std::strerror(error) + "; the log goes on without the file</color>");
}

bool Log::setFile(const std::string& path, bool append) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    filePath_ = path;
    // A FIFO with no reader fails at once (ENXIO) rather than holding the game before its first
    // frame; a pipe that is read, or a terminal, takes the log as a file does.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        file_ = ::fdopen(fd, "w");
        if (!file_) ::close(fd);
    }
    if (!file_) {
        write("<color=red>LOG: cannot open " + path + ": " + std::strerror(errno) + "</color>");
        return false;
    }
    for (const std::string& l : lines_) {
        writeToFile(l);
        if (!file_) return false;
    }
    return true;
}

bool Log::contains(std::string_view fragment) const { return find(fragment) >= 0; }

int Log::find(std::string_view fragment, int from) const {
    const size_t first = static_cast<size_t>(from < 0 ? 0 : from);
    // With 100 lines dropped, a search from 105 starts at index 5, and one from 50 at index 0.
    for (size_t i = first > dropped_ ? first - dropped_ : 0; i < lines_.size(); ++i)
        if (lines_[i].find(fragment) != std::string::npos) return static_cast<int>(dropped_ + i);
    return -1;
}

// Cleared lines count as dropped, so numbering continues and a remembered line number stays
// usable.
void Log::clear() {
    dropped_ += lines_.size();
    lines_.clear();
}

std::string Log::stripTags(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '<') {
            size_t close = line.find('>', i);
            std::string_view tag = close == std::string_view::npos ? std::string_view() : line.substr(i + 1, close - i - 1);
            bool known =
                tag == "b" || tag == "/b" || tag == "/color" || tag == "/size" || tag.rfind("color=", 0) == 0 || tag.rfind("size=", 0) == 0;
            if (known) {
                i = close;
                continue;
            }
        }
        out += line[i];
    }
    return out;
}

void debugLog(std::string_view line) {
    if (Engine* e = Engine::active()) {
        e->log().write(line);
    } else {
        std::fprintf(stderr, "%s\n", escapeControlCharacters(line).c_str());
    }
}

}  // namespace engine
