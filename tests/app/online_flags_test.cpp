// The online options of the real executable: wrong addresses, a run that quits while its
// probe hangs on the loopback test server, and a server's bytes on the terminal.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/options.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_http_server.h"

namespace {

using testing_support::AppRun;
using testing_support::readFile;
using testing_support::runApp;

TEST(OnlineFlags, AnAddressThatIsNotHttpExitsWithTwoAndTheUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--probe-url", "ftp://example.org/"}, "stackorama: --probe-url wants an http:// or https:// address, not 'ftp://example.org/'"},
        {{"--date-url", "file:///etc/passwd"}, "stackorama: --date-url wants an http:// or https:// address, not 'file:///etc/passwd'"},
        {{"--date-url", "http://"}, "stackorama: --date-url wants an http:// or https:// address, not 'http://'"},
        {{"--probe-url"}, "stackorama: --probe-url needs a value"},
        {{"--scores-url", "redis://127.0.0.1:6379"},
         "stackorama: --scores-url wants an http:// or https:// address, not 'redis://127.0.0.1:6379'"},
        {{"--offline", "--probe-url", "http://127.0.0.1/"},
         "stackorama: --offline asks no address; drop --probe-url, --date-url and --scores-url"},
        {{"--offline", "--scores-url", "http://127.0.0.1/"},
         "stackorama: --offline asks no address; drop --probe-url, --date-url and --scores-url"},
    };
    for (const Case& c : cases) {
        const AppRun run = runApp(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.err.rfind(std::string(c.message) + "\n", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("usage: stackorama"), std::string::npos);
    }
    const AppRun help = runApp({"--help"});
    for (const char* flag : {"--probe-url", "--date-url", "--scores-url", "--offline"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

TEST(OnlineFlags, OnlyAWindowRunAsksTheContentsAddresses) {
    EXPECT_TRUE(parseOptions({}).options.contentAddresses);
    EXPECT_FALSE(parseOptions({"--headless"}).options.contentAddresses);
    EXPECT_FALSE(parseOptions({"--offline"}).options.contentAddresses);
    EXPECT_FALSE(Options().contentAddresses) << "a run built in code (tests, benchmarks) stays on this machine";
}

TEST(OnlineFlags, TheGameQuitsAtOnceWhileItsProbeHangs) {
    testing_support::TestHttpServer server;
    server.answerAll({.behaviour = testing_support::TestHttpServer::Behaviour::Hang});
    testing_support::TempFolder folder;
    const auto started = std::chrono::steady_clock::now();
    // Two thousand short frames: long enough for the probe to reach the server, short enough
    // that even a sanitized build on a busy machine ends them well inside the probe's time-out.
    const AppRun run = runApp(
        {"--headless", "--fixed-dt", "0.001", "--quit-after", "2", "--data-dir", folder.path().string(), "--probe-url", server.url("/")});
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(server.hitCount("/"), 1);
    // Waiting for the hung request would take its whole ten-second time-out.
    EXPECT_LT(took, std::chrono::seconds(8));
}

// A date server's header that carries terminal commands (retitle the window, ring the bell,
// clear the screen, recolour) is quoted on stderr and in the log file as visible escapes: the
// player's terminal obeys none of it.
TEST(OnlineFlags, ADateServersHeaderReachesTheTerminalAndTheLogEscaped) {
    testing_support::TestHttpServer server;
    server.answer("/date", {.date = "\x1b]0;owned\x07\x1b[2J\xc2\x9b"
                                    "31mTue, 05 Jan 2027 10:00:00 GMT"});
    testing_support::TempFolder folder;
    const std::filesystem::path logFile = folder.path() / "run.log";
    testing_support::AppProcess run({"--headless", "--quit-after", "100000", "--data-dir", (folder.path() / "data").string(), "--log",
                                     logFile.string(), "--probe-url", server.url("/probe"), "--date-url", server.url("/date")});
    for (int i = 0; i < 3000 && readFile(logFile.string()).find("[date]") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    run.interrupt();
    const AppRun done = run.finish();
    const std::string logged = readFile(logFile.string());
    ASSERT_NE(logged.find("[date] refused</color> from " + server.url("/date")), std::string::npos) << logged;
    for (const std::string* text : {&done.err, &logged}) {
        EXPECT_EQ(text->find_first_of("\x1b\x07"), std::string::npos) << *text;
        EXPECT_EQ(text->find("\xc2\x9b"), std::string::npos) << *text;
        EXPECT_NE(text->find(R"("\x1b]0;owned\x07\x1b[2J\u009b31mTue, 05 Jan 2027 10:00:00 GMT")"), std::string::npos) << *text;
    }
}

}  // namespace
