/*
 * Turns changes of the game's screen state into side panels shown or hidden. ScreenChange compares
 * the old state with the current one and tells OpenPanel which panel to open or close; OpenPanel
 * then sets the nodes, the top bar and what takes input. The static m_panelOpen carries the result
 * from one change to the next and decides which transitions count.
 */
#include "game/ui/panels/panelsController.h"

#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/ui/panels/popup_stats.h"
#include "game/ui/topBar.h"

namespace {
void setShown(const engine::Handle<engine::SceneNode>& node, bool shown) {
    if (node) node->setActive(shown);
}

void topBarInformation(const char* title, int icon) {
    if (topBar* bar = topBar::instance.get()) bar->updateTopbarInformation(title, icon);
}
}  // namespace

// m_panelOpen is static, so without the reset it would keep the value left by an earlier
// controller.
void panelsController::onCreate() {
    // A new game scene starts with every panel closed.
    m_panelOpen = false;
    screenChangeListener_ = gameController::screenChange.add(this, [this] { ScreenChange(); });
}

void panelsController::onDestroy() { gameController::screenChange.remove(screenChangeListener_); }

void panelsController::ScreenChange() {
    const gameController* game = gameController::instance.get();
    if (!game) return;
    const states from = game->oldState;
    const states to = game->currentState;
    // From home to settings the first branch opens settings; from there to about the second opens
    // about; back to settings the last one closes about, the state being left.
    const bool fromPlayOrHome = from == states::home_Scr || from == states::gameplay_Scr;
    if (fromPlayOrHome && !m_panelOpen && (to == states::stats_Scr || to == states::settings_Scr)) OpenPanel(to, true);
    else if (from == states::settings_Scr && m_panelOpen && (to == states::about_Scr || to == states::closeGame_Scr)) OpenPanel(to, true);
    else if (m_panelOpen) OpenPanel(from, false);
}

void panelsController::OpenPanel(states openState, bool open) {
    const bool mainPanel = openState == states::settings_Scr || openState == states::stats_Scr;
    // Closing about or close-the-game leads back to settings, so a panel is still open; only
    // closing settings or stats clears the flag.
    m_panelOpen = mainPanel ? open : true;
    switch (openState) {
    case states::settings_Scr:
        setShown(PopupSettings, open);
        topBarInformation("Settings", kSettingsIcon);
        break;
    case states::closeGame_Scr:
        setShown(PopupCloseGame, open);
        setShown(PopupSettings, !open);
        topBarInformation(open ? "Close the Game" : "Settings", kSettingsIcon);
        // Settings already brought up the top bar and set the input, so the two inner panels
        // return before that part.
        return;
    case states::about_Scr:
        setShown(PopupAbout, open);
        setShown(PopupSettings, !open);
        topBarInformation(open ? "About the Game" : "Settings", kSettingsIcon);
        return;
    case states::stats_Scr:
        setShown(PopupStats, open);
        if (popup_stats* stats = popup_stats::instance.get()) stats->updatePanelData();
        topBarInformation("Stats", kStatsIcon);
        break;
    default:
        break;
    }
    gameController* game = gameController::instance.get();
    if (game) game->uiInteractible(!open, open, false, open);
    topBar* bar = topBar::instance.get();
    if (open) {
        if (bar && !bar->topbarOpen) bar->topbarAppear(true, "", 0);
        // Returning from about does not get here, so the state recorded when settings was opened,
        // such as gameplay_Scr, is kept.
        if (game && genericTools::stateCheck(states::settings_Scr)) m_stateBeforeSetting = game->oldState;
    } else if (bar && bar->topbarOpen) {
        bar->topbarAppear(false, "", 0);
    }
}
