// Opens and closes the side panels (settings, stats, about, close the game) as the screen state
// changes, and keeps the top bar in step with them. Panels are shown only through state
// changes; no handler shows one directly.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/flow/states.h"

class panelsController : public engine::Component {
public:
    engine::Handle<engine::SceneNode> PopupSettings;
    engine::Handle<engine::SceneNode> PopupAbout;
    engine::Handle<engine::SceneNode> PopupCloseGame;
    engine::Handle<engine::SceneNode> PopupStats;

    // The state settings was opened from: closing it returns there.
    static states _stateBeforeSetting() { return m_stateBeforeSetting; }
    // A side panel is open (about and close-the-game count as the settings panel still open).
    static bool _panelOpen() { return m_panelOpen; }

    // Icons of the top bar.
    static constexpr int kSettingsIcon = 6;
    static constexpr int kStatsIcon = 12;

    void ScreenChange();
    void OpenPanel(states openState, bool open);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    static inline states m_stateBeforeSetting = states::home_Scr;
    static inline bool m_panelOpen = false;

    engine::ListenerId screenChangeListener_ = 0;
};
