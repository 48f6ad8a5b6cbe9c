// stackorama: the game, its headless mode and its save-file tools.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "content/scenes/scenes.h"
#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "game/progress/saveCommand.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void onInterrupt(int) { g_interrupted = 1; }

// The folder for saved progress, or empty (and a message) when none can be had: the game
// then runs without saving rather than not at all.
std::filesystem::path dataFolder(const Options& options, bool& fatal) {
    std::filesystem::path folder = options.dataDir.empty() ? engine::defaultDataFolder("stackorama") : std::filesystem::path(options.dataDir);
    std::string error;
    if (!folder.empty() && engine::preparePrivateFolder(folder, error)) return folder;
    if (folder.empty()) error = "neither XDG_DATA_HOME nor HOME is set";
    std::fprintf(stderr, "stackorama: no data folder (%s)%s\n", error.c_str(),
                 options.dataDir.empty() ? "; progress will not be saved" : "");
    fatal = !options.dataDir.empty();
    return {};
}

int runHeadless(const Options& options, const std::filesystem::path& folder) {
    engine::Engine engine({.seed = options.seed, .dataFolder = folder});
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
    if (!options.saveCommand.empty()) return runSaveCommand(options.saveCommand, std::cout, std::cerr);
    bool fatal = false;
    std::filesystem::path folder = dataFolder(options, fatal);
    if (fatal) return 1;
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    // The window arrives with the renderer; until then every run is headless.
    return runHeadless(options, folder);
}
