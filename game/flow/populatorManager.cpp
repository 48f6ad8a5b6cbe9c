/*
 * Chains the builders through events: raising loadWall leads to wallReady, which raises loadTable,
 * which leads to tableReady, which starts a per-frame wait and then announces the loaded game. The
 * listeners join in onCreate so that they are in place before onStart raises the first event.
 */
#include "game/flow/populatorManager.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/real_clock.h"
#include "game/flow/homeLoading.h"
#include "game/services/deviceInternetController.h"
#include "game/store/tableController.h"
#include "game/store/wallController.h"

void populatorManager::onCreate() {
    wallReadyListener_ = wallController::wallReady.add(this, [this] { _loadTable(); });
    tableReadyListener_ = tableController::tableReady.add(this, [this] { _loadFood(); });
}

void populatorManager::onStart() { _loadWall(); }

void populatorManager::onDestroy() {
    // The events are static and outlive this object, so a sequence cut short must not leave
    // listeners that still hold it.
    wallController::wallReady.remove(wallReadyListener_);
    tableController::tableReady.remove(tableReadyListener_);
}

void populatorManager::_loadWall() {
    engine::debugLog("Loading Scene...");
    loadWall.raise();
}

void populatorManager::_loadTable() {
    engine::debugLog("☑ Wall");
    loadTable.raise();
    wallController::wallReady.remove(wallReadyListener_);
}

void populatorManager::_loadFood() {
    engine::debugLog("☑ Table");
    startTask(waitForFirstAnswer());
    tableController::tableReady.remove(tableReadyListener_);
}

engine::Task populatorManager::waitForFirstAnswer() {
    const auto answered = [] {
        const deviceInternetController* internet = deviceInternetController::instance.get();
        // With no monitor there is no answer to wait for, so the session starts without delay.
        return !internet || internet->hasAnswered();
    };
    const engine::RealTimePoint deadline =
        engine::realNow(engine()) + std::chrono::milliseconds(static_cast<int>(kFirstAnswerWaitSeconds * 1000.0f));
    while (!answered() && engine::realNow(engine()) < deadline) co_await engine::nextFrame();
    _startGameSession();
}

void populatorManager::_startGameSession() {
    if (homeLoading* panel = homeLoading::instance.get()) panel->closeLoadingPanel();
    gameCompletelyLoaded.raise();
}
