#include "app/game_runtime.h"

#include <cstdio>
#include <string>
#include <utility>

#include "content/scenes/item.h"
#include "content/scenes/scenes.h"
#include "engine/audio/audio_log.h"
#include "engine/core/log.h"
#include "engine/physics/physics_log.h"
#include "engine/ui/text/text_log.h"
#include "game/gameplay/roundStatics.h"
#include "game/progress/gameDataController.h"

namespace {

// The addresses the game asks: the content's (window runs), each replaced by one given on the
// command line; a headless run asks only those given there, so tests and bots never leave the
// machine.
onlineAddresses chooseAddresses(const Options& options, const std::filesystem::path& contentFolder, engine::Log& log) {
    onlineAddresses chosen;
    if (options.offline) return chosen;
    if (options.contentAddresses) {
        const std::filesystem::path file = contentFolder / onlineAddresses::kFileName;
        std::string error;
        if (!onlineAddresses::load(file, chosen, error))
            log.write("<color=orange>[internet] " + file.string() + " " + error + "; the game stays offline</color>");
    }
    if (!options.probeUrl.empty()) chosen.probeUrl = options.probeUrl;
    if (!options.dateUrl.empty()) chosen.dateUrl = options.dateUrl;
    if (!options.scoresUrl.empty()) chosen.scoresUrl = options.scoresUrl;
    return chosen;
}

}  // namespace

GameRuntime::GameRuntime(const Options& options, const RunFolders& folders, engine::AudioOutput audio)
    : options_(options),
      engine_({.seed = options.seed, .dataFolder = folders.data}),
      assets_(folders.content),
      screen_(engine_),
      physics_(engine_, content::stackingWorldSettings()),
      audio_(engine_, engine::createAudioBackend(audio), folders.content / "sounds"),
      ui_(engine_),
      http_(engine::createPlatformHttpClient(engine_)) {
    // A game started after another in this process (a replay verified after another, a watched
    // round and the game again after it) plays as the first, and goes on in the same log.
    resetRoundStatics();
    static bool logStarted = false;
    if (!options.logFile.empty()) engine_.log().setFile(options.logFile, std::exchange(logStarted, true));
    addresses_ = chooseAddresses(options, folders.content, engine_.log());
    engine_.setService<onlineAddresses>(&addresses_);
    // Modules below the engine report bad fonts, sound files and refused physics calls through these.
    engine::setTextLogSink(engine::debugLog);
    engine::setAudioLogSink([](std::string line) { engine::debugLog(line); });
    engine::setPhysicsLogSink([](std::string line) { engine::debugLog(line); });
    engine_.setService<engine::AssetLibrary>(&assets_);
    engine_.setService<engine::UploadAhead>(&uploadAhead_);
    debugOverlay_.shown = options.debugOverlay;
    engine_.setService<DebugOverlay>(&debugOverlay_);
    if (options.headless) engine_.setService<WebBrowser>(&noBrowser_);
    content::registerScenes(engine_);
}

GameRuntime::~GameRuntime() {
    // Comes first, while the services and log sinks are still in place for whatever runs during
    // the shutdown.
    engine_.shutdown();
    engine_.setService<engine::AssetLibrary>(nullptr);
    engine_.setService<engine::UploadAhead>(nullptr);
    engine_.setService<DebugOverlay>(nullptr);
    engine_.setService<onlineAddresses>(nullptr);
    engine_.setService<WebBrowser>(nullptr);
    // The sinks are set through free functions rather than on the engine, so they would otherwise
    // outlast this object.
    engine::setTextLogSink(nullptr);
    engine::setAudioLogSink({});
    engine::setPhysicsLogSink({});
}

void GameRuntime::start(const char* sceneName) {
    engine_.log().write("[app] content from " + assets_.contentFolder().string());
    engine_.loadScene(sceneName);
}

bool GameRuntime::reachedQuitTime() const {
    // The small tolerance absorbs rounding in a clock summed from frame steps: with quitAfter at
    // 2, a time of 1.9999995 already counts, instead of costing one more frame. Without quitAfter
    // this is false.
    return options_.quitAfter && engine_.time().time() >= static_cast<double>(*options_.quitAfter) - 1e-6;
}

int GameRuntime::finish(int status) {
    gameDataController* data = gameDataController::instance.get();
    if (data) data->save(true, true, true, true);
    if (status != 0 || !data || data->savingProblem().empty()) return status;
    std::fprintf(stderr, "stackorama: the latest progress was not saved: %s\n", data->savingProblem().c_str());
    return 1;
}
