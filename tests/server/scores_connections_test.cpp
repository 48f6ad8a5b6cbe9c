// Many, slow and odd connections: the service keeps answering while hundreds of clients trickle
// their requests, cuts a request that takes longer than its deadline, holds one address to its
// share of connections while others are served, and answers a HEAD with headers alone.
#include "tests/server/scores_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace scores_testing {
namespace {

using namespace std::chrono_literals;

// A raw TCP connection to the service from a chosen loopback address, for clients that
// misbehave the way a hostile or broken one does.
class RawConnection {
public:
    RawConnection(int port, const char* from = "127.0.0.1") : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in remote{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}, .sin_zero = {}};
        inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        connected_ = bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                     connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
    }
    ~RawConnection() { close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    bool send(std::string_view bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // What the service sends within `limit`, and whether it closed the connection by then.
    struct Heard {
        std::string bytes;
        bool closed = false;
    };
    Heard listen(std::chrono::milliseconds limit) {
        Heard heard;
        const auto end = std::chrono::steady_clock::now() + limit;
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
            pollfd wait{fd_, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count())) <= 0) break;
            char buffer[4096];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                heard.closed = true;
                break;
            }
            heard.bytes.append(buffer, static_cast<size_t>(n));
        }
        return heard;
    }

private:
    int fd_;
    bool connected_ = false;
};

// The start of a score whose body never comes whole: 4000 bytes announced.
constexpr std::string_view slowHeaders =
    "POST /v1/scores HTTP/1.1\r\nHost: scores\r\nContent-Type: application/json\r\nContent-Length: 4000\r\n\r\n{";

std::string healthFrom(int port, const char* from) {
    RawConnection connection(port, from);
    if (!connection.connected() || !connection.send("GET /v1/health HTTP/1.1\r\nHost: scores\r\nConnection: close\r\n\r\n")) return "";
    return connection.listen(5s).bytes;
}

class SlowClientsTest : public ScoresTest {
protected:
    SlowClientsTest() {
        config_.connectionsPerAddress = 1000;
        config_.requestDeadline = 2s;
    }
};

TEST_F(SlowClientsTest, TheHealthCheckAndScoresAreAnsweredWhileHundredsOfClientsTrickle) {
    const Player ann = registerPlayer("Ann");
    // Far more trickling clients than the service has threads (4).
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 300; ++i) {
        slow.push_back(std::make_unique<RawConnection>(service_->port()));
        ASSERT_TRUE(slow.back()->connected() && slow.back()->send(slowHeaders)) << i;
    }
    client_->set_read_timeout(5s);
    for (int i = 0; i < 20; ++i) {
        auto health = get("/v1/health");
        ASSERT_TRUE(health) << i;
        EXPECT_EQ(health->status, 200);
    }
    EXPECT_EQ(submit(ann, "ann-while-trickled", 30)->status, 200);
    EXPECT_EQ(parse(get("/v1/boards/all-time/top"))["entries"][0]["points"], 30);
    // None of them was answered or cut yet: they are within their deadline.
    for (auto& connection : slow) ASSERT_FALSE(connection->listen(0ms).closed);
}

TEST_F(SlowClientsTest, ARequestStillTricklingAtItsDeadlineIsCutHoweverSteadilyItSends) {
    RawConnection slow(service_->port());
    ASSERT_TRUE(slow.connected() && slow.send(slowHeaders));
    // A byte every 100 ms keeps any idle timeout from firing; the 4000 bytes would take 400 s.
    const auto start = std::chrono::steady_clock::now();
    bool cut = false;
    while (!cut && std::chrono::steady_clock::now() - start < 20s) {
        cut = !slow.send("1") || slow.listen(100ms).closed;
    }
    EXPECT_TRUE(cut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);  // not before its deadline (2 s)
    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);

    // A kept-alive client that sends nothing is let go at the deadline too.
    RawConnection idle(service_->port());
    ASSERT_TRUE(idle.connected() && idle.send("GET /v1/health HTTP/1.1\r\nHost: scores\r\n\r\n"));
    const RawConnection::Heard heard = idle.listen(15s);
    EXPECT_NE(heard.bytes.find("200 OK"), std::string::npos) << heard.bytes;
    EXPECT_TRUE(heard.closed);
}

TEST_F(ScoresTest, ALoadBalancersHeadCheckGetsTheHealthsHeadersAloneAndTheConnectionGoesOn) {
    RawConnection balancer(service_->port());
    ASSERT_TRUE(balancer.connected());
    ASSERT_TRUE(
        balancer.send("HEAD /v1/health HTTP/1.1\r\nHost: scores\r\n\r\n"
                      "GET /v1/health HTTP/1.1\r\nHost: scores\r\nConnection: close\r\n\r\n"));
    const RawConnection::Heard heard = balancer.listen(5s);
    ASSERT_TRUE(heard.closed);
    // The first answer's headers, no body, then the second answer whole.
    const size_t firstEnd = heard.bytes.find("\r\n\r\n");
    ASSERT_NE(firstEnd, std::string::npos) << heard.bytes;
    EXPECT_TRUE(heard.bytes.starts_with("HTTP/1.1 200")) << heard.bytes;
    EXPECT_TRUE(heard.bytes.substr(firstEnd + 4).starts_with("HTTP/1.1 200")) << heard.bytes;
    EXPECT_TRUE(heard.bytes.ends_with(R"({"status":"ok"})")) << heard.bytes;
}

class ConnectionShareTest : public ScoresTest {
protected:
    ConnectionShareTest() { config_.connectionsPerAddress = 3; }
};

TEST_F(ConnectionShareTest, AnAddressOverItsShareIsClosedAtOnceWhileOthersAreServed) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawConnection>(service_->port(), "127.0.0.5"));
        ASSERT_TRUE(held.back()->connected() && held.back()->send(slowHeaders));
    }
    // The same address once more: closed without an answer.
    RawConnection fourth(service_->port(), "127.0.0.5");
    ASSERT_TRUE(fourth.connected());
    const RawConnection::Heard refused = fourth.listen(5s);
    EXPECT_TRUE(refused.closed);
    EXPECT_EQ(refused.bytes, "");
    // Another address is served as usual.
    EXPECT_NE(healthFrom(service_->port(), "127.0.0.6").find("HTTP/1.1 200"), std::string::npos);

    // Once one of its connections ends, the address is served again.
    held.pop_back();
    std::string answer;
    for (int i = 0; i < 50 && answer.find("HTTP/1.1 200") == std::string::npos; ++i) {
        if (i > 0) std::this_thread::sleep_for(50ms);
        answer = healthFrom(service_->port(), "127.0.0.5");
    }
    EXPECT_NE(answer.find("HTTP/1.1 200"), std::string::npos) << answer;
}

}  // namespace
}  // namespace scores_testing
