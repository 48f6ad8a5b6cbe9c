// The debug log. Every line is kept in memory (tests read it), echoed to stderr (colour tags
// become terminal colours on a terminal) and, when a file is set, written there verbatim.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(std::string_view line);

    // Returns false (and logs why) when the file cannot be opened; the log goes on without it.
    bool setFile(const std::string& path);
    void setEcho(bool echo) { echo_ = echo; }

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    // Index of the first line at or after `from` containing the fragment, or -1.
    int find(std::string_view fragment, int from = 0) const;
    void clear() { lines_.clear(); }

    // The text a player would read: rich-text tags removed.
    static std::string stripTags(std::string_view line);

private:
    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;
    bool echo_ = true;
};

// Writes to the log of the running engine, or to stderr when none exists.
void debugLog(std::string_view line);

}  // namespace engine
