// stackorama: the game, its headless mode and its save-file tools.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "content/scenes/scenes.h"
#include "engine/core/engine.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void onInterrupt(int) { g_interrupted = 1; }

int runHeadless(const Options& options) {
    engine::Engine engine({.seed = options.seed});
    if (!options.logFile.empty()) engine.log().setFile(options.logFile);
    content::registerScenes(engine);
    engine.loadScene(content::kStartSceneName);
    const float dt = options.fixedDt.value_or(1.0f / 60.0f);
    while (!g_interrupted && !engine.quitRequested()) {
        if (options.quitAfter && engine.time().time() >= static_cast<double>(*options.quitAfter) - 1e-6) break;
        engine.runFrame(dt);
    }
    engine.shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "stackorama: %s\n\n%s", parsed.error.c_str(), usageText());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("stackorama %s\n", STACKORAMA_VERSION);
        return 0;
    }
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    // The window arrives with the renderer; until then every run is headless.
    return runHeadless(options);
}
