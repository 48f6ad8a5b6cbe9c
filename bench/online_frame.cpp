// The frame of the game at home while the internet monitor's probe is in flight, against the
// same frame offline: the request runs on the HTTP service's worker thread, so the main
// thread's frame should not notice it.
//   BM_HomeFrameOnline/request:0   no address: nothing is asked
//   BM_HomeFrameOnline/request:1   the probe waits on a loopback server that answers after 8 s;
//                                  counter probe_pending is 1 when the whole timed run fell
//                                  inside that wait
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/net/curl_http_client.h"
#include "engine/ui/ui_system.h"
#include "game/flow/gameController.h"
#include "game/services/deviceInternetController.h"
#include "game/services/onlineAddresses.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_http_server.h"

namespace {

void BM_HomeFrameOnline(benchmark::State& state) {
    const bool request = state.range(0) != 0;
    testing_support::TestHttpServer server;
    server.answerAll({.delay = std::chrono::seconds(8)});
    testing_support::TempFolder data;
    engine::Engine engine({.seed = 1, .echoLog = false, .dataFolder = data.path()});
    engine::UiSystem ui(engine);
    engine::CurlHttpClient http(engine);
    onlineAddresses addresses{request ? server.url("/") : std::string(), {}};
    engine.setService<onlineAddresses>(&addresses);
    content::registerScenes(engine);
    engine.loadScene(content::kGameSceneName);
    // The first screen comes once the first-answer wait gives up (2 s), the probe still out.
    while (!gameController::instance || gameController::instance->currentState == states::loading_Scr) {
        engine.runFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 120; ++i) engine.runFrame(1.0f / 60.0f);
    for (auto _ : state) engine.runFrame(1.0f / 60.0f);
    const deviceInternetController* monitor = deviceInternetController::instance.get();
    state.counters["probe_pending"] = monitor && !monitor->hasAnswered() ? 1.0 : 0.0;
    engine.shutdown();
    engine.setService<onlineAddresses>(nullptr);
}

BENCHMARK(BM_HomeFrameOnline)->ArgName("request")->Arg(0)->Arg(1)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

}  // namespace
