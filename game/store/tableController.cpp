#include "game/store/tableController.h"

#include "engine/core/node.h"
#include "game/flow/genericTools.h"
#include "game/flow/populatorManager.h"
#include "game/ui/ExtensionMethods.h"

void tableController::onCreate() {
    loadListener_ = populatorManager::loadTable.add(this, [this] { _instanteTable(); });
}

void tableController::onDestroy() { populatorManager::loadTable.remove(loadListener_); }

void tableController::_instanteTable() { startTask(_instantiateTableCoroutine()); }

engine::Task tableController::_instantiateTableCoroutine() {
    _instantiatedTable = &ExtensionMethods::InstantiateGameObject(node(), _tablePrefab, _tableSceneParent.get(), _tablePosition,
                                                                  _tableScale, engine::eulerDegrees(_tableRotation));
    // Announced a frame later, outside the wall's ready event that asked for the table: the
    // start-up sequence stops listening to the wall before the game starts.
    bool ready = false;
    do {
        ready = static_cast<bool>(_instantiatedTable);
        co_await engine::nextFrame();
    } while (!ready);
    // Only the start-up sequence listens; a table built in any other state is announced to no one.
    if (genericTools::stateCheck(states::loading_Scr)) tableReady.raise();
}
