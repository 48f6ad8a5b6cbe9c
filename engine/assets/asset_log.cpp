/*
 * Joins tag and message as "TAG: message" and passes the line to debugLog.
 */
#include "engine/assets/asset_log.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void logAssetFailure(std::string_view tag, std::string_view message) {
    std::string line(tag);
    line += ": ";
    line += message;
    debugLog(line);
}

}  // namespace engine
