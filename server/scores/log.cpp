/*
 * Writes tagged lines to standard error, one at a time under a process-wide lock, and flushes each
 * at once.
 */
#include "server/scores/log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/control_characters.h"

namespace scores {

void logLine(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "scores: %s\n", engine::escapeControlCharacters(line).c_str());
    std::fflush(stderr);
}

}  // namespace scores
