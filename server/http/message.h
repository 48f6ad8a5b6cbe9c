// A request as the service's handlers see it, and the answer a handler gives: plain values,
// with nothing of the network library in them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace http {

struct Request {
    std::string method;                          // "GET", "POST", "OPTIONS", ...
    std::string path;                            // the target up to '?', as sent
    std::map<std::string, std::string> query;    // the target's query values, percent-decoded
    std::map<std::string, std::string> headers;  // names in lower case; a repeated header keeps its first value
    std::string body;
    std::string remoteAddress;  // "127.0.0.1", "2001:db8::1" (an IPv4 client of an IPv6 socket as IPv4)

    // The value of a header (its name in lower case), or "" when it was not sent.
    std::string header(const std::string& lowerCaseName) const {
        auto it = headers.find(lowerCaseName);
        return it == headers.end() ? "" : it->second;
    }
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type and Content-Length
};

// Called on a worker thread, any number at once; it may block (on Redis) but never throws.
using Handler = std::function<Response(const Request& request)>;
// The answer to a request the server turns down before any handler sees it (a body or header
// over the limit, a malformed request): the request holds what was read of it, without a body.
using Refusal = std::function<Response(const Request& request, int status, const std::string& why)>;

}  // namespace http
