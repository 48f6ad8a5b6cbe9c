#include "engine/core/persist_files.h"

namespace engine {

void persistFileWrites() {}

}  // namespace engine
