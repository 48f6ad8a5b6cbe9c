// One tagged line in the debug log per failure on a file from outside
// ("OBJ: crown.obj line 12: ..."), so a bad asset is reported and skipped instead of stopping
// the game.
#pragma once

#include <string_view>

namespace engine {

void logAssetFailure(std::string_view tag, std::string_view message);

}  // namespace engine
