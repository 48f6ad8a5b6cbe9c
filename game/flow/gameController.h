// The screen state machine: the current and previous screen, every change logged and
// announced through screenChange, the interactivity of the four UI groups, the coin counters,
// the version check and the choice of the first screen once loading is done.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group.h"
#include "game/flow/states.h"

class wallController;

class gameController : public engine::Component {
public:
    static inline engine::Handle<gameController> instance;
    static inline engine::Event<> screenChange;
    // A new screen takes no tap for this long after it comes up (but for the first screen after
    // the splash, and play): a tap that soon was meant for the screen before. A deliberate tap
    // on what a screen shows comes no sooner than a person sees it, about a quarter of a
    // second, and touch systems take taps within 0.3 s as a double tap.
    static constexpr double kScreenAppearSeconds = 0.3;

    // Set by the scene.
    engine::Handle<engine::SceneNode> m_UI_spaceCamera;
    engine::Handle<engine::SceneNode> m_UI_spaceOverlay;
    std::int32_t gameVersion = 1;
    engine::Handle<engine::TextLabel> _tipJar;
    engine::Handle<engine::TextLabel> _tipJarStore;
    engine::Handle<engine::SizeFitter> _tipJarCSF;
    engine::Handle<engine::UiGroup> m_UI_gameplay_spaceCamera;
    engine::Handle<engine::UiGroup> m_UI_spaceOverlay_CG;
    engine::Handle<engine::UiGroup> m_UI_store_CG;
    engine::Handle<engine::UiGroup> m_UI_menuPanels_CG;
    engine::Handle<engine::UiGroup> m_UI_popupNotification_CG;
    engine::Handle<engine::UiGroup> m_UI_topBar_CG;

    states oldState = states::loading_Scr;
    states currentState = states::home_Scr;
    engine::Handle<wallController> _wallController;

    void gameState(states newState);
    void uiInteractible(bool gameplayStore, bool menuPanels, bool popupNotification, bool topBar);
    void updateTipJarText();
    void StartGameSession();

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    engine::ListenerId gameLoadedListener_ = 0;
};
