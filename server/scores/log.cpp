/*
 * Writes tagged lines to standard error, one thread at a time, flushing each.
 */
#include "server/scores/log.h"

#include <cstdio>
#include <mutex>

namespace scores {

void logLine(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "scores: %s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace scores
