/*
 * Registers the single instance and, on request, logs the closing and asks the engine to quit.
 */
#include "game/ui/panels/popupCloseTheGame.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ui/ExtensionMethods.h"

void popupCloseTheGame::onCreate() { ExtensionMethods::makeSingleton(this, instance, node()); }

void popupCloseTheGame::closeTheGame() {
    engine::debugLog("[app] closing the game");
    engine().requestQuit(0);
}
