// A throw-away redis-server on a free port of 127.0.0.1, with no persistence unless asked, for
// tests and benchmarks of the scores service. It can be stopped (or killed) and started again
// on the same port.
#pragma once

#include "tests/support/child_process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class RedisServer {
public:
    // `settings`: more of redis-server's options ("--cluster-enabled", "yes", ...).
    explicit RedisServer(std::filesystem::path folder, std::vector<std::string> settings = {})
        : folder_(std::move(folder)), settings_(std::move(settings)) {}

    // Starts it on a free port (another one if the pick was taken meanwhile).
    bool start() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            port_ = freeLoopbackPort();
            if (launch()) return true;
        }
        return false;
    }
    void stop() { process_.stop(); }
    void kill() { process_.stop(SIGKILL); }
    // Starts again on the same port, empty: nothing is persisted.
    bool restart() { return launch(); }

    int port() const { return port_; }
    std::string log() const { return readWhole(folder_ / "redis.log"); }
    static std::string readWhole(const std::filesystem::path& path);

private:
    bool launch() {
        std::vector<std::string> args{
            "redis-server", "--port", std::to_string(port_), "--bind",     "127.0.0.1", "--save", "", "--appendonly",
            "no",           "--dir",  folder_.string(),      "--loglevel", "warning"};
        args.insert(args.end(), settings_.begin(), settings_.end());
        return process_.start(args, (folder_ / "redis.log").string()) && process_.waitForPort(port_);
    }

    std::filesystem::path folder_;
    std::vector<std::string> settings_;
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
