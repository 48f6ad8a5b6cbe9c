/*
 * Holds what HTTP clients share: registration with the engine, header lookup and trimming, and a
 * default post that refuses. A derived client supplies get and poll, which the engine reaches
 * through the frame system added here.
 */
#include "engine/net/http_client.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string trimmedHeaderText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // Sizes are compared first because std::equal is given no end for name and would read past
        // a shorter one.
        const bool same = key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                          });
        if (same) return value;
    }
    return std::nullopt;
}

HttpClient::HttpClient(Engine& engine) : engine_(engine) {
    engine_.setService<HttpClient>(this);
    engine_.addFrameSystem(this);
}

std::shared_ptr<HttpRequest> HttpClient::post(const std::string& url, std::string, HttpHeaders) {
    auto request = std::make_shared<HttpRequest>(url);
    HttpResponse refused;
    refused.error = "this HTTP client sends no POST";
    request->finish(std::move(refused));
    return request;
}

HttpClient::~HttpClient() {
    engine_.removeFrameSystem(this);
    // The service is cleared only if it is still this client, so one registered later in its place
    // stays.
    if (engine_.service<HttpClient>() == this) engine_.setService<HttpClient>(nullptr);
}

}  // namespace engine
