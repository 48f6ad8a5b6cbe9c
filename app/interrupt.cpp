#include "app/interrupt.h"

#include <signal.h>

#include <csignal>

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t g_interrupted = 0;

void setHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocked read or write returns with EINTR, so the loop comes to the flag.
    action.sa_flags = 0;
    for (const int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

// From here on any of them takes its default action: ends the process, for a run stuck where
// the flag is never read.
void onInterrupt(int) {
    g_interrupted = 1;
    setHandler(SIG_DFL);
}

}  // namespace

void installInterruptHandlers() { setHandler(onInterrupt); }

bool interrupted() { return g_interrupted != 0; }
