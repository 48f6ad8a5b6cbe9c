// The browser's HTTP client: emscripten's fetch, whose answers arrive on the main thread
// between frames and wait there until the next poll.
//
// Only http and https; 10 s in all. The browser applies its own rules on top: an address of
// another origin is fetched only where that server allows it (CORS), and even then hides its
// date header unless the server exposes it, which is why the page points the game's addresses
// at its own origin. Dropping a request, or the client, aborts what is in flight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

struct emscripten_fetch_t;

namespace engine {

class FetchHttpClient final : public HttpClient {
public:
    static constexpr unsigned kTotalTimeoutMs = 10'000;

    explicit FetchHttpClient(Engine& engine);
    ~FetchHttpClient() override;

    std::shared_ptr<HttpRequest> get(const std::string& url) override;

protected:
    void poll() override;

private:
    using RequestId = std::uint64_t;
    struct Transfer {
        std::weak_ptr<HttpRequest> request;
        emscripten_fetch_t* fetch = nullptr;  // open until its answer is taken or it is abandoned
    };

    static void onDone(emscripten_fetch_t* fetch);

    std::unordered_map<RequestId, Transfer> inFlight_;
    std::vector<std::pair<RequestId, HttpResponse>> answers_;  // finished at the next poll
    std::vector<std::shared_ptr<HttpRequest>> refused_;
    RequestId lastId_ = 0;
};

}  // namespace engine
