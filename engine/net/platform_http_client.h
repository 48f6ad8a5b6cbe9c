// The HTTP client of the platform the game was built for: libcurl on the desktop, the page's
// fetch in the browser. It registers itself as the engine's HttpClient for its lifetime.
#pragma once

#include <memory>

#include "engine/net/http_client.h"

namespace engine {

std::unique_ptr<HttpClient> createPlatformHttpClient(Engine& engine);

}  // namespace engine
