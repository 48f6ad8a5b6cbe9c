// stackorama-scores: the online leaderboard service. See README.md beside this file.
#include "server/scores/log.h"
#include "server/scores/options.h"
#include "server/scores/service.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    auto parsed = scores::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* show = std::get_if<scores::ShowText>(&parsed)) {
        std::fputs(show->text.c_str(), stdout);
        return 0;
    }
    if (auto* bad = std::get_if<scores::BadUsage>(&parsed)) {
        std::fprintf(stderr, "stackorama-scores: %s\n%s", bad->reason.c_str(), scores::usage().c_str());
        return 2;
    }
    const scores::Config config = std::get<scores::Config>(parsed);

    // SIGINT and SIGTERM are taken by one thread that stops the server: no work in a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    // Every open connection is a descriptor: take as many as the system lets this process have.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    scores::Service service(config);
    std::string error;
    if (!service.bind(error)) {
        std::fprintf(stderr, "stackorama-scores: %s\n", error.c_str());
        return 1;
    }
    const std::string redis = config.redis.sentinels.empty() ? "Redis at " + config.redis.host + ":" + std::to_string(config.redis.port)
                                                             : "Redis primary \"" + config.redis.sentinelMaster + "\" from Sentinel";
    std::printf("stackorama-scores: listening on %s://%s:%d, %s\n", service.usesTls() ? "https" : "http", config.host.c_str(),
                service.port(), redis.c_str());
    std::fflush(stdout);

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        scores::logLine("stopping on signal " + std::to_string(signal));
        service.stop();
    });
    service.run();
    if (stopper.joinable()) {
        // run() may also end by itself (the socket failed): wake the stopper so it can be joined.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    return 0;
}
