// stackorama-test-server: the tests' loopback HTTP server as a program, to try the game's
// online side by hand (see the README).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/test_http_server.h"

namespace {

// A signal handler may portably write this type; main's loop polls it.
volatile std::sig_atomic_t stopRequested = 0;

const char* kUsage =
    "usage: stackorama-test-server [--status N] [--no-date] [--delay MS] [--hang | --drop]\n"
    "\n"
    "Serves on 127.0.0.1 at a port the system picks, and prints the address. Every path answers\n"
    "with the status (default 200) and the current time in its date header, except:\n"
    "  /at/2026-12-07T09:30:00Z   carries that instant (universal time) in its date header\n"
    "  /status/503                answers with that status\n"
    "  --no-date     send no date header\n"
    "  --delay MS    wait this long before answering\n"
    "  --hang        never answer;  --drop: close the connection in the middle of the answer\n";

}  // namespace

// Builds one answer from the options and serves it for every path until a signal comes. Exits with
// 2 on bad usage, and with 0 after --help or a signal.
int main(int argc, char** argv) {
    testing_support::TestHttpServer::Answer answer;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Guards argv[++i]: a final "--status" with no value falls through to the error branch,
        // where wantsValue picks the message.
        const bool hasValue = i + 1 < argc;
        if (a == "--status" && hasValue) answer.status = std::atoi(argv[++i]);
        else if (a == "--delay" && hasValue) answer.delay = std::chrono::milliseconds(std::atoi(argv[++i]));
        else if (a == "--no-date") answer.date.reset();
        else if (a == "--hang") answer.behaviour = testing_support::TestHttpServer::Behaviour::Hang;
        else if (a == "--drop") answer.behaviour = testing_support::TestHttpServer::Behaviour::Drop;
        else if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            const bool wantsValue = a == "--status" || a == "--delay";
            std::fprintf(stderr, "stackorama-test-server: %s '%s'\n\n%s", wantsValue ? "a value must follow" : "unknown option", a.c_str(),
                         kUsage);
            return 2;
        }
    }
    // Checked after the loop, so the last --status given counts. atoi turns "abc" into 0, which is
    // refused here as well.
    if (answer.status < 100 || answer.status > 599) {
        std::fprintf(stderr, "stackorama-test-server: --status wants 100 to 599\n\n%s", kUsage);
        return 2;
    }
    // The handlers are installed before the server starts and only set the flag, so an early
    // Ctrl-C still ends through the loop below.
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    testing_support::TestHttpServer server;
    server.answerAll(answer);
    std::printf("serving on %s (Ctrl-C ends)\n", server.url().c_str());
    // Piped output is usually buffered in full, so without the flush a reading script might not
    // see the address while the server runs.
    std::fflush(stdout);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Returning destroys the server, which releases hung requests and joins its thread.
    return 0;
}
