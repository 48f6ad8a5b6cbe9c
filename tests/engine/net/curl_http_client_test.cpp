// The desktop HTTP client against the loopback test server: answers, errors, the body cap, a
// hung server, and loopback addresses that never take a proxy.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/net/curl_http_client.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_http_server.h"

namespace {

using testing_support::TestHttpServer;

class CurlHttpClientTest : public testing_support::EngineFixture {
protected:
    TestHttpServer server;
    engine::CurlHttpClient http{engine};

    // Steps frames (as the game does) until the request is done, for at most a few seconds.
    const engine::HttpResponse& fetch(const std::string& url) {
        request = http.get(url);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(request->isDone()) << url;
        return request->response();
    }
    std::shared_ptr<engine::HttpRequest> request;
};

TEST_F(CurlHttpClientTest, AnswersArriveAtAFrameWithStatusHeadersAndBody) {
    server.answer("/dated", {.date = "Mon, 07 Dec 2026 09:30:00 GMT"});
    const engine::HttpResponse& answer = fetch(server.url("/dated"));
    EXPECT_TRUE(answer.succeeded()) << answer.error;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("date"), "Mon, 07 Dec 2026 09:30:00 GMT");
    EXPECT_EQ(answer.header("DATE"), "Mon, 07 Dec 2026 09:30:00 GMT");
    EXPECT_EQ(answer.body, "stackorama test server\n");
    EXPECT_EQ(engine.service<engine::HttpClient>(), &http);
}

TEST_F(CurlHttpClientTest, ErrorsAndRefusals) {
    server.answer("/undated", {.date = std::nullopt});
    server.answer("/dropped", {.behaviour = TestHttpServer::Behaviour::Drop});
    struct Case {
        std::string url;
        int status;
        bool succeeded;
        bool hasError;
    };
    const Case cases[] = {
        {server.url("/status/503"), 503, false, false}, {server.url("/status/404"), 404, false, false},
        {server.url("/status/302"), 302, true, false},                                            // redirects are not followed
        {server.url("/dropped"), 0, false, true},       {"http://127.0.0.1:1/", 0, false, true},  // nothing listens there
        {"ftp://127.0.0.1/", 0, false, true},           {"file:///etc/passwd", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const engine::HttpResponse& answer = fetch(c.url);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.succeeded(), c.succeeded);
        EXPECT_EQ(!answer.error.empty(), c.hasError) << answer.error;
    }
    EXPECT_FALSE(fetch(server.url("/undated")).header("date"));
}

TEST_F(CurlHttpClientTest, ALongBodyIsCutAtTheCapAndStillAnswers) {
    server.answer("/long", {.bodyBytes = 3 * engine::HttpResponse::kMaxBodyBytes});
    const engine::HttpResponse& answer = fetch(server.url("/long"));
    EXPECT_TRUE(answer.succeeded()) << answer.error;
    EXPECT_TRUE(answer.bodyTruncated);
    EXPECT_EQ(answer.body.size(), engine::HttpResponse::kMaxBodyBytes);
}

TEST_F(CurlHttpClientTest, AHungServerLeavesFramesRunningAndTheClientEndsAtOnce) {
    server.answer("/hung", {.behaviour = TestHttpServer::Behaviour::Hang});
    auto hung = http.get(server.url("/hung"));
    const auto sent = std::chrono::steady_clock::now();
    while (server.hitCount("/hung") == 0 && std::chrono::steady_clock::now() - sent < std::chrono::seconds(5)) stepFrames(1);
    ASSERT_EQ(server.hitCount("/hung"), 1);
    stepFrames(100);
    EXPECT_FALSE(hung->isDone());
    // Other requests go on meanwhile.
    EXPECT_TRUE(fetch(server.url("/")).succeeded());
    EXPECT_FALSE(hung->isDone());
    // The fixture then destroys the client with the request in flight: that must not wait for
    // the server (the test would hang until its ten-second time-out).
}

TEST_F(CurlHttpClientTest, LoopbackNeverGoesThroughAProxy) {
    setenv("http_proxy", "http://127.0.0.1:1", 1);  // a proxy that is not there
    const bool succeeded = fetch(server.url("/")).succeeded();
    unsetenv("http_proxy");
    EXPECT_TRUE(succeeded);
}

}  // namespace
