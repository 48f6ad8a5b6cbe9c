#include "engine/core/persist_files.h"

#include <cerrno>

#include <emscripten.h>

namespace engine {
namespace {

EM_JS(int, copyRefused, (), { return Module.persistRefused ? 1 : 0; });

}  // namespace

void persistFileWrites() {
    EM_ASM({
        if (Module.persistFiles) Module.persistFiles();
    });
}

// A browser refuses IndexedDB's writes when its storage, or this site's share of it, is full.
std::error_code persistProblem() { return copyRefused() ? std::error_code(ENOSPC, std::generic_category()) : std::error_code(); }

}  // namespace engine
