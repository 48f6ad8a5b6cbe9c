// One instance of the scores service: its settings, its listening socket, and its run.
#pragma once

#include "server/redis/pool.h"
#include "server/scores/api.h"
#include "server/scores/store.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace scores {

struct Config {
    std::string host = "127.0.0.1";
    int port = 8380;  // 0: any free port
    redis::Settings redis;
    std::string tlsCert, tlsKey;  // both set: HTTPS; neither: plain HTTP, on loopback only
    int threads = 32;             // requests served at once; a kept-alive connection holds one
    Limits limits;
};

// True for 127.0.0.0/8, ::1, ::ffff:127.x.x.x and "localhost".
bool isLoopback(const std::string& host);

class Service {
public:
    explicit Service(
        Config config, Store::Now now = [] { return Clock::now(); });
    ~Service();

    // Checks the settings and binds the socket. False, with the reason in `error`, when the
    // settings are unsafe or the address cannot be used.
    bool bind(std::string& error);
    int port() const { return port_; }
    bool usesTls() const;

    void run();   // serves until stop()
    void stop();  // from any thread

private:
    Config config_;
    redis::Pool pool_;
    Store store_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    int listeningSocket_ = -1;
};

}  // namespace scores
