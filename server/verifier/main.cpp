// stackorama-verifier: one worker that verifies the scores waiting in the scores service's
// queue by playing their replays again in the game. See server/README.md, "Verification".
#include "server/scores/log.h"
#include "server/verifier/game_replay.h"
#include "server/verifier/options.h"

#include <csignal>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    auto parsed = verifier::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* show = std::get_if<verifier::ShowText>(&parsed)) {
        std::fputs(show->text.c_str(), stdout);
        return 0;
    }
    if (auto* bad = std::get_if<verifier::BadUsage>(&parsed)) {
        std::fprintf(stderr, "stackorama-verifier: %s\n%s", bad->reason.c_str(), verifier::usage().c_str());
        return 2;
    }
    const verifier::Config config = std::get<verifier::Config>(parsed);

    // SIGINT and SIGTERM are taken by one thread: the entry in hand is finished, then it stops.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    redis::Pool pool(config.redis);
    verifier::Verifier worker(pool, config.worker, verifier::replayInTheGame);
    std::atomic<bool> stop{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        scores::logLine("verifier " + config.worker.consumer + " stopping on signal " + std::to_string(signal));
        stop = true;
    });
    stopper.detach();
    std::printf("stackorama-verifier: %s verifies the queue of %s\n", config.worker.consumer.c_str(),
                config.redis.sentinels.empty() ? (config.redis.host + ":" + std::to_string(config.redis.port)).c_str()
                                               : ("the primary \"" + config.redis.sentinelMaster + "\"").c_str());
    std::fflush(stdout);
    worker.run(stop);
    return 0;
}
