/*
 * Asks the page to persist files, if it defines that hook.
 */
#include "engine/core/persist_files.h"

#include <emscripten.h>

namespace engine {

void persistFileWrites() {
    EM_ASM({ if (Module.persistFiles) Module.persistFiles(); });
}

}  // namespace engine
