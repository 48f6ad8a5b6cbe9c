#include "engine/core/persist_files.h"

#include <cerrno>

#include <emscripten.h>

namespace engine {
namespace {

// JavaScript, which clang-format would rewrite as C++:
// clang-format off
EM_JS(int, copyRefused, (), { return Module.persistRefused ? 1 : 0; });
// clang-format on

}  // namespace

void persistFileWrites() {
    // JavaScript, which clang-format would rewrite as C++:
    // clang-format off
    EM_ASM({ if (Module.persistFiles) Module.persistFiles(); });
    // clang-format on
}

// A browser refuses IndexedDB's writes when its storage, or this site's share of it, is full.
std::error_code persistProblem() { return copyRefused() ? std::error_code(ENOSPC, std::generic_category()) : std::error_code(); }

}  // namespace engine
