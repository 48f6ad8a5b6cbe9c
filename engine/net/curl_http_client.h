// The desktop HTTP client: libcurl's multi interface on one worker thread of our own.
//
// Only http and https; certificate and host checks stay on; 5 s to connect and 10 s in all;
// loopback addresses never go through a proxy. The worker touches nothing but its own
// transfers: answers wait in a queue until the main thread polls. Destroying the client
// abandons requests in flight at once, so quitting never waits for a hung server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    static constexpr long kConnectTimeoutMs = 5'000;
    static constexpr long kTotalTimeoutMs = 10'000;

    explicit CurlHttpClient(Engine& engine);
    ~CurlHttpClient() override;

    std::shared_ptr<HttpRequest> get(const std::string& url) override;
    std::shared_ptr<HttpRequest> post(const std::string& url, std::string body, HttpHeaders headers) override;

protected:
    void poll() override;

private:
    class Worker;
    using RequestId = std::uint64_t;
    struct Call {
        std::string url;
        bool post = false;
        std::string body;
        HttpHeaders headers;
    };
    std::shared_ptr<HttpRequest> send(Call call);

    std::unique_ptr<Worker> worker_;  // started with the first request
    std::unordered_map<RequestId, std::weak_ptr<HttpRequest>> inFlight_;
    std::vector<std::pair<RequestId, HttpResponse>> answers_;  // taken from the worker at a poll
    std::vector<RequestId> abandoned_;
    std::vector<std::shared_ptr<HttpRequest>> refused_;  // finished at the next poll
    RequestId lastId_ = 0;
};

}  // namespace engine
