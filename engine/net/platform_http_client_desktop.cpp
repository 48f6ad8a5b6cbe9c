/*
 * Makes the libcurl client the one that desktop builds create.
 */
#include "engine/net/curl_http_client.h"
#include "engine/net/platform_http_client.h"

namespace engine {

std::unique_ptr<HttpClient> createPlatformHttpClient(Engine& engine) { return std::make_unique<CurlHttpClient>(engine); }

}  // namespace engine
