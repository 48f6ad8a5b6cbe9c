// The HTTP API: JSON in and out, every refusal a 4xx with {"error": "..."}, Redis trouble a
// 503 with Retry-After.
//
//   POST /v1/players                       {"name"}                      -> 201 {"player","token"}
//   POST /v1/scores   (Bearer token)       {"player","submission","points","items","seconds"}
//                                                                        -> 200 {"duplicate","ranks"}
//   GET  /v1/boards/BOARD/top?count=N                                    -> 200 {"board","period","entries"}
//   GET  /v1/boards/BOARD/players/ID?around=K                            -> 200 {"rank","points","entries",...}
//   GET  /v1/health                                                      -> 200, or 503 when Redis is down
#pragma once

#include "server/scores/store.h"

namespace httplib {
class Server;
}

namespace scores {

struct Limits {
    long long submissionsPerPlayerPerMinute = 20;
    long long postsPerAddressPerMinute = 120;  // registrations and submissions together
    long long registrationsPerAddressPerHour = 20;
};

// Serves the API on `server` until it stops; `store` and `pool` must outlive it.
void addRoutes(httplib::Server& server, Store& store, redis::Pool& pool, const Limits& limits);

}  // namespace scores
