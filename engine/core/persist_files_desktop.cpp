/*
 * Nothing needs copying here, so no problem is ever reported.
 */
#include "engine/core/persist_files.h"

namespace engine {

void persistFileWrites() {}

std::error_code persistProblem() { return {}; }

}  // namespace engine
