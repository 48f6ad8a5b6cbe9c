/*
 * Keeps one process-wide handler for failed checks and passes each report to it.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

void abortWithMessage(const char* file, int line, const char* message) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, message);
    std::fflush(stderr);
    std::abort();
}

AssertHandler g_handler = abortWithMessage;

}  // namespace

AssertHandler setAssertHandler(AssertHandler handler) {
    const AssertHandler previous = g_handler;
    // Null is swapped for the default, so g_handler is never null and reportAssert can call it
    // unchecked.
    g_handler = handler ? handler : abortWithMessage;
    return previous;
}

void reportAssert(const char* file, int line, const char* message) { g_handler(file, line, message); }

}  // namespace engine
