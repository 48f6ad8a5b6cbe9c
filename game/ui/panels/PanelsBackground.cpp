/*
 * Switches one backdrop node on or off at each screen change, according to the game's state.
 */
#include "game/ui/panels/PanelsBackground.h"

#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"

void PanelsBackground::onCreate() {
    screenChangeListener_ = gameController::screenChange.add(this, [this] { ScreenChange(); });
}

// The event is static and the listener captures this component, so it must not stay registered
// afterwards.
void PanelsBackground::onDestroy() { gameController::screenChange.remove(screenChangeListener_); }

void PanelsBackground::ScreenChange() {
    if (!m_PanelsBackground) return;
    bool shown = false;
    // One match is enough; a state missing from this list hides the backdrop.
    for (states s : {states::dailyReward_Scr, states::settings_Scr, states::closeGame_Scr, states::about_Scr, states::stats_Scr})
        shown = shown || genericTools::stateCheck(s);
    m_PanelsBackground->setActive(shown);
}
