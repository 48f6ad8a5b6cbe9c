// A small HTTP server on 127.0.0.1, at a port the system picks, that a test scripts: per path
// (or for every path) the status, the "date" header or none, the body, a delay, a hang or a
// dropped connection, for GET and POST alike; every request is logged with the real time it
// came. Serves until destroyed;
// hung requests are let go then, so stopping never waits.
//
// Two paths answer what they name, whatever the script: "/at/2026-12-07T09:30:00Z" carries that
// instant (universal time) in its "date" header, and "/status/503" answers with that status.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

class TestHttpServer {
public:
    enum class Behaviour { Reply, Hang, Drop };
    struct Answer {
        int status = 200;
        // The "date" header: the given text, the current time when empty, none when nullopt.
        std::optional<std::string> date = std::string();
        std::chrono::milliseconds delay{0};
        Behaviour behaviour = Behaviour::Reply;
        std::string body;           // sent as JSON when given; else:
        std::size_t bodyBytes = 0;  // that many bytes of text, or (0) a short line
    };
    struct Hit {
        std::string path;
        std::chrono::steady_clock::time_point at;
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;

    void answer(const std::string& path, Answer answer);  // for that path
    void answerAll(Answer answer);                        // for every path without its own
    std::vector<Hit> hits() const;
    int hitCount(const std::string& path) const;

    // "Sun, 06 Nov 1994 08:49:37 GMT" for that instant.
    static std::string httpDate(std::chrono::system_clock::time_point instant);

private:
    Answer answerFor(const std::string& path);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    Answer everyPath_;
    std::map<std::string, Answer> byPath_;
    std::vector<Hit> hits_;
};

}  // namespace testing_support
