// The engine's HTTP service: GET requests whose answers arrive on the main thread.
//
//   auto request = engine.service<HttpClient>()->get("https://example.org/");
//   while (!request->isDone()) co_await nextFrame();
//   if (request->response().answered()) ... request->response().header("date") ...
//
// The client is polled once per frame (a frame system), so a finished request is seen in the
// frame after it finished. Dropping the last reference to a request cancels it. A desktop
// client runs libcurl on a worker thread; a browser build puts the page's fetch behind the
// same interface; tests register a scripted client.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    int status = 0;                                            // 0: no answer came (see error)
    std::string error;                                         // why no answer came; empty when one did
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case, in order
    std::string body;                                          // at most kMaxBodyBytes; the rest of a longer body is not read
    bool bodyTruncated = false;

    // An answer with a status below 400: neither a network error nor an HTTP error.
    bool succeeded() const { return error.empty() && status > 0 && status < 400; }
    // The first header of that name (any case), if the answer carries one.
    std::optional<std::string> header(std::string_view name) const;
};

// A header's name or value as it stood around its colon, without the blanks and line end that
// come with it on the wire.
std::string trimmedHeaderText(std::string_view text);

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Valid once isDone().
    const HttpResponse& response() const { return response_; }

    // For clients: hands the answer over; the request is done from then on.
    void finish(HttpResponse response) {
        response_ = std::move(response);
        done_ = true;
    }

private:
    std::string url_;
    HttpResponse response_;
    bool done_ = false;
};

// Registers itself as the engine's HttpClient service and frame system for its lifetime.
class HttpClient : public FrameSystem {
public:
    explicit HttpClient(Engine& engine);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. Only http and https addresses are fetched; any other finishes at the next
    // poll with an error.
    virtual std::shared_ptr<HttpRequest> get(const std::string& url) = 0;
    // Starts a POST of a JSON `body` with extra request headers ("Name", "value"). A client that
    // sends no POST finishes the request at once with an error.
    virtual std::shared_ptr<HttpRequest> post(const std::string& url, std::string body, HttpHeaders headers);

    void frameStep(float) override { poll(); }

protected:
    // Main thread, once per frame: finishes the requests whose answers have come, and cancels
    // those nobody holds any more.
    virtual void poll() = 0;

private:
    Engine& engine_;
};

}  // namespace engine
