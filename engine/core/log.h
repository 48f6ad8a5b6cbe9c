// The debug log. Every line is echoed to stderr (colour tags become terminal colours on a
// terminal) and, when a file is set, written there; control characters in a line are written
// as visible escapes (escapeControlCharacters), so no outside text reaches the terminal raw. The most recent lines are also
// kept in memory, for tests and for a look at what just happened; a long run drops the oldest
// of them, so the log never grows with the length of the run. Line numbers count every line
// written, kept or dropped.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(std::string_view line);

    // Returns false (and logs why) when the file cannot be opened; the log goes on without it,
    // as it does (saying so once) when a later write to the file fails. append keeps what the
    // file holds.
    bool setFile(const std::string& path, bool append = false);
    void setEcho(bool echo) { echo_ = echo; }

    static constexpr std::size_t kRecentLines = 4096;

    // The kept lines, oldest first.
    const std::deque<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    // Number of the first kept line at or after line `from` containing the fragment, or -1.
    int find(std::string_view fragment, int from = 0) const;
    void clear();

    // The text a player would read: rich-text tags removed.
    static std::string stripTags(std::string_view line);

private:
    void writeToFile(std::string_view line);

    std::deque<std::string> lines_;
    std::size_t dropped_ = 0;  // lines written before the first kept one
    std::FILE* file_ = nullptr;
    std::string filePath_;
    bool echo_ = true;
};

// Writes to the log of the running engine, or to stderr when none exists.
void debugLog(std::string_view line);

}  // namespace engine
