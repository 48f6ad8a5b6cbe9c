// Everything a run of the game needs besides a window: the engine with its log, the content
// library, the screen, physics, sound and the UI as services, and the game's scenes.
#pragma once

#include <filesystem>
#include <memory>

#include "app/options.h"
#include "content/scenes/scenes.h"
#include "engine/assets/asset_library.h"
#include "engine/audio/audio_system.h"
#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/net/platform_http_client.h"
#include "engine/physics/physics_system.h"
#include "engine/render/scene/upload_ahead.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/gameStatsReference.h"
#include "game/services/onlineAddresses.h"
#include "game/services/webBrowser.h"

struct RunFolders {
    engine::DataFolder data;  // no path: progress is not saved
    std::filesystem::path content;
};

class GameRuntime {
public:
    // Headless runs get the silent audio backend, which records what plays.
    GameRuntime(const Options& options, const RunFolders& folders, engine::AudioOutput audio);
    // Tears the scenes down while the services they use still exist.
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    engine::Engine& engine() { return engine_; }
    engine::AssetLibrary& assets() { return assets_; }
    engine::Screen& screen() { return screen_; }
    engine::AudioSystem& audio() { return audio_; }
    engine::UiSystem& ui() { return ui_; }

    // Loads the start scene; set the screen's size first, since components read it when created.
    void start(const char* sceneName = content::kStartSceneName);
    // True once --quit-after seconds of game time have passed.
    bool reachedQuitTime() const;
    // Ends the run, however it ends (the game's quit, the window closed, a terminating signal,
    // --quit-after, the bot's last round): saves all the game holds, since a round's tips reach
    // the wallet unsaved while it is played. Returns the status to exit with: `status`, or 1
    // (said on stderr) when the latest progress could not be saved, so that a run that lost
    // progress never reports success.
    int finish(int status);

private:
    const Options& options_;
    engine::Engine engine_;
    engine::AssetLibrary assets_;
    engine::UploadAhead uploadAhead_;
    engine::Screen screen_;
    engine::PhysicsSystem physics_;
    engine::AudioSystem audio_;
    engine::UiSystem ui_;
    std::unique_ptr<engine::HttpClient> http_;
    onlineAddresses addresses_;
    DebugOverlay debugOverlay_;
    NoBrowser noBrowser_;  // headless runs log the addresses they would open, and open none
};
