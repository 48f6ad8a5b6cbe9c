// Contract checks: a caller's mistake the engine can see but not mend (an empty Handle
// dereferenced) is reported through one handler instead of running on into undefined
// behaviour. The default handler prints "file:line: message" to stderr and aborts; a test
// installs its own to see a misuse reported. The checks are compiled into every build but
// Release (the browser's), where ENGINE_ASSERT costs nothing.
#pragma once

namespace engine {

using AssertHandler = void (*)(const char* file, int line, const char* message);

// Returns the handler it replaces; nullptr brings back the default.
AssertHandler setAssertHandler(AssertHandler handler);

// Calls the handler. Should the handler return, so does this, and the caller goes on.
void reportAssert(const char* file, int line, const char* message);

}  // namespace engine

#ifdef STACKORAMA_ASSERTS
#define ENGINE_ASSERT(condition, message) ((condition) ? static_cast<void>(0) : ::engine::reportAssert(__FILE__, __LINE__, message))
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(0)
#endif
