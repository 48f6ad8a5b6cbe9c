/*
 * Builds the wall when the populator asks and applies a wallpaper to it, then tells the wall's
 * listeners. Building runs as a task, from the load event through a frame's wait to
 * updateWallTexture with the saved index. Later changes enter at that last method, which works on
 * the same renderer and the shared wallContrast flag.
 */
#include "game/store/wallController.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/flow/populatorManager.h"
#include "game/progress/gameDataController.h"
#include "game/ui/ExtensionMethods.h"

engine::Template wallController::bareWallTemplate() {
    return {"Wall", [](engine::SceneNode& wall) { wall.addComponent<engine::MeshRenderer>(); }};
}

void wallController::onCreate() {
    // A copy, so the wall keeps its own list of entries; with no catalogue set the list is left as
    // it is.
    if (_wallpapersListScriptableObject) _wallpapersItemsList = _wallpapersListScriptableObject->_itemDetailsList;
    loadListener_ = populatorManager::loadWall.add(this, [this] { _instanteWall(); });
}

void wallController::onDestroy() { populatorManager::loadWall.remove(loadListener_); }

void wallController::_instanteWall() { startTask(_instantiateWallCoroutine()); }

engine::Task wallController::_instantiateWallCoroutine() {
    engine::SceneNode& wall = ExtensionMethods::InstantiateGameObject(node(), _wallPrefab, _wallSceneParent.get(), _wallPosition,
                                                                      _wallScale, engine::eulerDegrees(_wallRotation));
    _instantiatedWall = &wall;
    _wallRenderer = wall.getComponentInChildren<engine::MeshRenderer>();
    // The wallpaper goes on a frame after the wall appears, once its renderer is surely there.
    bool ready = false;
    do {
        // Tested before the wait, so even a wall that is ready at once gets its wallpaper a frame
        // later.
        ready = _instantiatedWall && _wallRenderer;
        co_await engine::nextFrame();
    } while (!ready);
    gameDataController* saved = gameDataController::instance.get();
    updateWallTexture(saved ? saved->actualWallToShow : 0);
}

void wallController::updateWallTexture(int itemIndex) {
    const auto count = static_cast<int>(_wallpapersItemsList.size());
    if (count == 0) {
        engine::debugLog("<color=orange>No wallpapers in the catalogue; the wall keeps its look</color>");
    } else {
        // With 5 wallpapers, ids 0 to 4 pass; 5 or -1 falls back to 0.
        if (itemIndex < 0 || itemIndex >= count) {
            engine::debugLog("<color=orange>Wallpaper " + std::to_string(itemIndex) + " is not in the catalogue of " +
                             std::to_string(count) + "; showing wallpaper 0</color>");
            itemIndex = 0;
        }
        const ItemDetails& item = _wallpapersItemsList[static_cast<std::size_t>(itemIndex)];
        if (engine::MeshRenderer* renderer = _wallRenderer.get()) {
            renderer->setBaseMap(item._wallpaperTexture);
            renderer->setTextureScale(item._tiling);
        }
        // Set before wallReady is raised, because listeners read the flag in their handlers.
        wallContrast = item._uiContrast;
    }
    wallReady.raise();
}
