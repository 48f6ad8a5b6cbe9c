#include "game/store/wallController.h"

#include "game/flow/populatorManager.h"

void wallController::onCreate() { loadListener_ = populatorManager::loadWall.add(this, [] { wallReady.raise(); }); }
void wallController::onDestroy() { populatorManager::loadWall.remove(loadListener_); }
