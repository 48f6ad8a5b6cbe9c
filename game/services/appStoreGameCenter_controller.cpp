#include "game/services/appStoreGameCenter_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/responsive/ResponsiveMain.h"
#include "game/ui/ExtensionMethods.h"

namespace {
OfflineGameService offlineService;
}

void appStoreGameCenter_controller::onCreate() { ExtensionMethods::makeSingleton(this, instance, node()); }

// The sign-in is decided once per run; a later controller (a duplicate) must not undo it.
void appStoreGameCenter_controller::onStart() {
    if (instance.get() != this) return;
    engine::Handle<appStoreGameCenter_controller> self(this);
    platform().authenticateLocalPlayer([self](bool success) {
        if (self) self->ProcessAuthentication(success);
    });
}

void appStoreGameCenter_controller::onDestroy() {
    if (instance.get() == this) m_connectedToConsoleProfile = false;
}

GameServicePlatform& appStoreGameCenter_controller::platform() const {
    GameServicePlatform* service = engine().service<GameServicePlatform>();
    return service ? *service : offlineService;
}

void appStoreGameCenter_controller::ProcessAuthentication(bool success) {
    if (!success) {
        engine::debugLog("<color=red>Failed to authenticate</color>");
        return;
    }
    engine::debugLog("<color=blue>Authenticated, checking achievements</color>");
    m_connectedToConsoleProfile = true;
    leaderboard.id = kLoadedLeaderboardId;
    platform().loadScores(leaderboard.id, [](bool loaded) {
        engine::debugLog(loaded ? "<color=blue>Scores Loaded</color>" : "<color=red>Failed to loading Scores</color>");
    });
}

void appStoreGameCenter_controller::ReportScore(std::int64_t score) {
    std::string id = ResponsiveMain::_deviceIs_android ? kAndroidLeaderboardId : kLeaderboardId;
    engine::debugLog("<color=blue>Reporting score " + std::to_string(score) + " on leaderboard " + id + "</color>");
    platform().reportScore(score, id, [](bool reported) {
        engine::debugLog(reported ? "<color=blue>Reported score successfully</color>" : "<color=red>Failed to report score</color>");
    });
}

void appStoreGameCenter_controller::openGameCenterLeaderboard() { platform().showLeaderboardUI(); }
