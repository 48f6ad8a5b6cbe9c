// A throw-away redis-server on a free port of 127.0.0.1, with no persistence, for tests and
// benchmarks of the scores service. It can be stopped and started again on the same port.
#pragma once

#include "tests/support/child_process.h"

#include <filesystem>
#include <string>

namespace testing_support {

class RedisServer {
public:
    explicit RedisServer(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Starts it on a free port (another one if the pick was taken meanwhile).
    bool start() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            port_ = freeLoopbackPort();
            if (launch()) return true;
        }
        return false;
    }
    void stop() { process_.stop(); }
    // Starts again on the same port, empty: nothing is persisted.
    bool restart() { return launch(); }

    int port() const { return port_; }
    std::string log() const { return readWhole(folder_ / "redis.log"); }

private:
    bool launch() {
        return process_.start({"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no",
                               "--dir", folder_.string(), "--loglevel", "warning"},
                              (folder_ / "redis.log").string()) &&
               process_.waitForPort(port_);
    }
    static std::string readWhole(const std::filesystem::path& path);

    std::filesystem::path folder_;
    ChildProcess process_;
    int port_ = 0;
};

inline std::string RedisServer::readWhole(const std::filesystem::path& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

}  // namespace testing_support
