/*
 * Sends GET requests through the browser's fetch, with no thread of its own. get() registers a
 * transfer and starts the fetch, onDone() copies the result into a queue and closes the fetch, and
 * poll() later finishes the request. Callbacks and polls share the maps and queues without a lock
 * because they run on the same thread. POST is not overridden, so the base class refuses it.
 */
#include "engine/net/fetch_http_client.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <emscripten/fetch.h>

#include "engine/net/web_address.h"

namespace engine {
namespace {

void readHeaders(emscripten_fetch_t* fetch, HttpResponse& response) {
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    // One byte more than the header text, for the terminating null that emscripten writes.
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
    // The unpacked array is flat, name then value, and ends with a null pointer; hence steps of
    // two.
    for (char** pair = pairs; pair && pair[0] && pair[1]; pair += 2) {
        std::string name = pair[0];
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The browser hands each value over as it stood after the colon.
        response.headers.emplace_back(std::move(name), trimmedHeaderText(pair[1]));
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
}

}  // namespace

FetchHttpClient::FetchHttpClient(Engine& engine) : HttpClient(engine) {}

FetchHttpClient::~FetchHttpClient() {
    for (auto& [id, transfer] : inFlight_) emscripten_fetch_close(transfer.fetch);
}

std::shared_ptr<HttpRequest> FetchHttpClient::get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!isWebAddress(url)) {
        // Kept alive until the next poll, which finishes it with an error.
        refused_.push_back(request);
        return request;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    // Without this flag the body would not be in fetch->data when the success callback runs.
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = kTotalTimeoutMs;
    // The callbacks are plain function pointers, so onDone() finds its client through this field.
    attributes.userData = this;
    attributes.onsuccess = onDone;
    attributes.onerror = onDone;
    const RequestId id = ++lastId_;
    inFlight_.emplace(id, Transfer{request, nullptr});
    // The callbacks come later, from the browser's event loop, never inside this call.
    inFlight_[id].fetch = emscripten_fetch(&attributes, url.c_str());
    return request;
}

// Success and failure alike: an HTTP error status is an answer, only status 0 is none.
void FetchHttpClient::onDone(emscripten_fetch_t* fetch) {
    auto* client = static_cast<FetchHttpClient*>(fetch->userData);
    // The callback knows the fetch but not the request id that keys the map, so the entries are
    // searched by pointer.
    const auto it = std::find_if(client->inFlight_.begin(), client->inFlight_.end(),
                                 [fetch](const auto& entry) { return entry.second.fetch == fetch; });
    if (it == client->inFlight_.end()) return;
    HttpResponse response;
    response.status = fetch->status;
    if (response.status == 0) {
        response.error = "no answer (the browser could not reach the server, or it refused this page)";
    } else {
        readHeaders(fetch, response);
        const auto size = static_cast<std::size_t>(fetch->numBytes);
        response.bodyTruncated = size > HttpResponse::kMaxBodyBytes;
        // A body of 70,000 bytes is cut to 65,536 and marked truncated; one of exactly 65,536 is
        // kept whole and unmarked.
        response.body.assign(fetch->data, std::min(size, HttpResponse::kMaxBodyBytes));
    }
    client->answers_.emplace_back(it->first, std::move(response));
    // Closing frees the fetch and its data, so status, headers and body are copied first.
    emscripten_fetch_close(fetch);
    // Marks the fetch as closed, so poll() does not close it a second time.
    it->second.fetch = nullptr;
}

void FetchHttpClient::poll() {
    for (auto& request : refused_) {
        HttpResponse response;
        response.error = "not an http or https address";
        request->finish(std::move(response));
    }
    refused_.clear();
    for (auto& [id, response] : answers_) {
        const auto it = inFlight_.find(id);
        if (it == inFlight_.end()) continue;
        // If the caller has dropped the request, lock() gives null and the answer is thrown away.
        if (auto request = it->second.request.lock()) request->finish(std::move(response));
        inFlight_.erase(it);
    }
    answers_.clear();
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
        if (it->second.request.expired() && it->second.fetch) {
            emscripten_fetch_close(it->second.fetch);  // aborts it
            it = inFlight_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
