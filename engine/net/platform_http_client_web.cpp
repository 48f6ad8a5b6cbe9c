/*
 * Makes the client built on emscripten's fetch the one browser builds create.
 */
#include "engine/net/fetch_http_client.h"
#include "engine/net/platform_http_client.h"

namespace engine {

std::unique_ptr<HttpClient> createPlatformHttpClient(Engine& engine) { return std::make_unique<FetchHttpClient>(engine); }

}  // namespace engine
