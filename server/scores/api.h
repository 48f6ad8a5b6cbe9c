// The HTTP API: JSON in and out, every refusal a 4xx with {"error": "..."}, Redis trouble a
// 503 with Retry-After.
//
//   POST /v1/players                       {"name"}                      -> 201 {"player","token"}
//   POST /v1/scores   (Bearer token)       {"player","submission","points","items","seconds","replay"}
//                                                                        -> 200 {"duplicate","pending","ranks"}
//   GET  /v1/boards/BOARD/top?count=N                                    -> 200 {"board","period","entries"}
//   GET  /v1/boards/BOARD/players/ID?around=K                            -> 200 {"rank","points","pending","entries",...}
//   GET  /v1/health                                                      -> 200, or 503 when Redis is down
//   OPTIONS any path: a browser's preflight, answered for the configured origins
#pragma once

#include "server/http/message.h"
#include "server/scores/outage_log.h"
#include "server/scores/read_limit.h"
#include "server/scores/store.h"
#include "server/scores/top_cache.h"

#include <set>

namespace scores {

struct Limits {
    long long submissionsPerPlayerPerMinute = 20;
    long long postsPerAddressPerMinute = 120;  // registrations and submissions together
    long long registrationsPerAddressPerHour = 20;
    long long readsPerAddressPerMinute = 600;  // tops and ranks; counted by each instance
};

class Api {
public:
    // `corsOrigins`: the origins ("https://play.example.com") whose pages may call the API.
    Api(Store& store, redis::Pool& pool, const Limits& limits, const std::vector<std::string>& corsOrigins);

    // Any number at once, from the server's workers; never throws.
    http::Response handle(const http::Request& request);
    // The answer to a request the HTTP server refuses by itself (too large, malformed).
    http::Response refuse(const http::Request& request, int status, const std::string& why) const;

private:
    http::Response route(const http::Request& request);
    http::Response registerPlayer(const http::Request& request);
    http::Response submit(const http::Request& request);
    http::Response top(const http::Request& request, std::string_view boardName);
    http::Response standing(const http::Request& request, std::string_view boardName, const std::string& player);
    http::Response health();
    http::Response preflight(const http::Request& request) const;
    void allowOrigin(const http::Request& request, http::Response& response) const;

    Store& store_;
    redis::Pool& pool_;
    const Limits limits_;
    const std::set<std::string> corsOrigins_;
    TopCache tops_;
    ReadLimit reads_;
    OutageLog outages_;
};

}  // namespace scores
