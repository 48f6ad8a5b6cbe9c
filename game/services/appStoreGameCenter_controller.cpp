/*
 * Connects the game to whichever leaderboard service is in use. The singleton instance makes a
 * local leaderboard when no service is registered, signs in at start, and passes reports and page
 * loads to platform(), which chooses the target at each call. Rounds the local database cannot
 * take yet are retried from onUpdate() and settled in onDestroy(). Finished rounds also go to the
 * online scores controller, whatever the local result.
 */
#include "game/services/appStoreGameCenter_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/real_clock.h"
#include "engine/platform/os_random.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/replay/roundRecorder.h"
#include "game/responsive/ResponsiveMain.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/services/onlineScores/onlineScoresController.h"
#include "game/ui/ExtensionMethods.h"

namespace {
// Lives as long as the program because platform() returns a reference to it.
OfflineGameService offlineService;

std::string playedFood() {
    PlayableItemsController* generator = Gameplay::_playableItemsController().get();
    return generator ? generator->_playingItemsDetails._name : std::string();
}

// Often enough that a round waits no longer than a glance; rarely enough to cost nothing.
constexpr double kKeptScoresRetrySeconds = 1.0;
}  // namespace

void appStoreGameCenter_controller::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    // Runs after makeSingleton() has settled which controller is the instance, so a duplicate
    // never gets a leaderboard of its own.
    if (instance.get() == this && !engine().service<GameServicePlatform>())
        local_ = std::make_shared<localLeaderboard>(engine().dataFolderGuard(), PlayerNameWords::load());
}

// The sign-in is decided once per run; a later controller (a duplicate) must not undo it.
void appStoreGameCenter_controller::onStart() {
    if (instance.get() != this) return;
    engine::Handle<appStoreGameCenter_controller> self(this);
    platform().authenticateLocalPlayer([self](bool success) {
        if (self) self->ProcessAuthentication(success);
    });
}

void appStoreGameCenter_controller::onUpdate() {
    // The first waiting round is tried at once, as the next try starts at 0; after a try at 12.0 s
    // the next comes no earlier than 13.0 s.
    if (!local_ || local_->keptCount() == 0 || engine().time().time() < nextKeptTry_) return;
    nextKeptTry_ = engine().time().time() + kKeptScoresRetrySeconds;
    local_->storeKept();
}

void appStoreGameCenter_controller::onDestroy() {
    // A duplicate being removed must not clear the sign-in flag, which is static and shared with
    // the real instance.
    if (instance.get() != this) return;
    m_connectedToConsoleProfile = false;
    if (local_) {
        // One last try comes first; giveUpKept() then answers false for the rounds still waiting,
        // so their callbacks are not left uncalled.
        local_->storeKept();
        local_->giveUpKept();
    }
}

GameServicePlatform& appStoreGameCenter_controller::platform() const {
    // A registered service wins over the local leaderboard, and the offline one fills in last, so
    // callers need no null check.
    if (GameServicePlatform* service = engine().service<GameServicePlatform>()) return *service;
    return local_ ? static_cast<GameServicePlatform&>(*local_) : offlineService;
}

localLeaderboard* appStoreGameCenter_controller::local() const { return engine().service<GameServicePlatform>() ? nullptr : local_.get(); }

std::string appStoreGameCenter_controller::reportLeaderboardId() {
    return ResponsiveMain::_deviceIs_android ? kAndroidLeaderboardId : kLeaderboardId;
}

void appStoreGameCenter_controller::ProcessAuthentication(bool success) {
    if (!success) {
        engine::debugLog("<color=red>Failed to authenticate</color>");
        return;
    }
    engine::debugLog("<color=blue>Authenticated, checking achievements</color>");
    m_connectedToConsoleProfile = true;
    leaderboard.id = kLoadedLeaderboardId;
    platform().loadScores(leaderboard.id, 10, [](bool loaded, const ScorePage&) {
        engine::debugLog(loaded ? "<color=blue>Scores Loaded</color>" : "<color=red>Failed to loading Scores</color>");
    });
}

void appStoreGameCenter_controller::ReportScore(std::int64_t score) {
    const std::string id = reportLeaderboardId();
    engine::debugLog("<color=blue>Reporting score " + std::to_string(score) + " on leaderboard " + id + "</color>");
    std::vector<std::uint8_t> replay = roundRecorder::instance ? roundRecorder::instance->takeReplay() : std::vector<std::uint8_t>();
    // The replay is moved into the report, so the online queue below has to read it from there.
    // The random id keeps rounds apart, as the local scores table refuses a repeated one.
    const ScoreReport report{score, playedFood(), engine::osRandomHexId(), engine::wallNow().time_since_epoch().count(), std::move(replay)};
    // Captures nothing, because a waiting round may be answered much later, even while this
    // controller is being destroyed.
    platform().reportScore(report, id, [](bool reported) {
        engine::debugLog(reported ? "<color=blue>Reported score successfully</color>" : "<color=red>Failed to report score</color>");
    });
    // The online leaderboard ranks the round only once its replay has been played again.
    if (onlineScoresController* online = onlineScoresController::instance.get()) online->queueRound(score, report.replay);
}

void appStoreGameCenter_controller::loadBoard(int count, std::function<void(bool, const ScorePage&)> done) {
    // Reads the board that ReportScore() writes to, so a reported round can appear on the page.
    platform().loadScores(reportLeaderboardId(), count, std::move(done));
}

void appStoreGameCenter_controller::openGameCenterLeaderboard() {
    if (_showLeaderboard.hasListeners()) _showLeaderboard.raise();
}
