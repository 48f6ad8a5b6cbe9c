// One instance of the scores service: its settings, its listening socket, and its run.
#pragma once

#include "server/http/server.h"
#include "server/redis/pool.h"
#include "server/scores/api.h"
#include "server/scores/store.h"

#include <chrono>
#include <string>
#include <vector>

namespace scores {

struct Config {
    std::string host = "127.0.0.1";
    int port = 8380;  // 0: any free port
    redis::Settings redis;
    std::string tlsCert, tlsKey;               // both set: HTTPS; neither: plain HTTP, on loopback only
    int threads = 32;                          // requests handled at once, each with its own Redis connection
    int connectionsPerAddress = 64;            // open connections one address may hold
    std::chrono::seconds requestDeadline{10};  // for a whole request to arrive
    std::vector<std::string> corsOrigins;      // origins whose pages may call the API
    Limits limits;
};

// True for 127.0.0.0/8, ::1, ::ffff:127.x.x.x and "localhost".
bool isLoopback(const std::string& host);

class Service {
public:
    explicit Service(
        Config config, Store::Now now = [] { return Clock::now(); });

    // Checks the settings and binds the socket. False, with the reason in `error`, when the
    // settings are unsafe or the address cannot be used.
    bool bind(std::string& error);
    int port() const { return server_.port(); }
    bool usesTls() const { return server_.usesTls(); }

    void run();   // serves until stop()
    void stop();  // from any thread

private:
    Config config_;
    redis::Pool pool_;
    Store store_;
    Api api_;
    http::Server server_;
};

}  // namespace scores
