#include "game/flow/populatorManager.h"

#include "engine/core/log.h"
#include "game/flow/homeLoading.h"
#include "game/store/tableController.h"
#include "game/store/wallController.h"

void populatorManager::onCreate() {
    wallReadyListener_ = wallController::wallReady.add(this, [this] { _loadTable(); });
    tableReadyListener_ = tableController::tableReady.add(this, [this] { _loadFood(); });
}

void populatorManager::onStart() { _loadWall(); }

void populatorManager::onDestroy() {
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
    _startGameSession();
    tableController::tableReady.remove(tableReadyListener_);
}

void populatorManager::_startGameSession() {
    if (homeLoading* panel = homeLoading::instance.get()) panel->closeLoadingPanel();
    gameCompletelyLoaded.raise();
}
