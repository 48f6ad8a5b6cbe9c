#include "game/store/tableController.h"

#include "game/flow/populatorManager.h"

void tableController::onCreate() { loadListener_ = populatorManager::loadTable.add(this, [] { tableReady.raise(); }); }
void tableController::onDestroy() { populatorManager::loadTable.remove(loadListener_); }
