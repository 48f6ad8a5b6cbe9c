// The feel of a pressed button: on pointer down it plays the press sound (the undo sound for
// buttons that go back or cancel) and, when it has an animation controller, the press
// animation "button_press" from its start. buttonStatus greys a button out through its UI group.
// Needs an engine::Button on the same node to hear presses.
#pragma once

#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/ui_group.h"

class buttonBehaviour : public engine::Component {
public:
    struct SceneReferences {
        engine::Handle<engine::AnimationController> buttonAnimator;  // may be absent
        engine::Handle<engine::UiGroup> buttonCanvasGroup;           // may be absent
    };
    SceneReferences sceneReferences;
    bool isUndo = false;  // goes back or cancels

    // Active: full alpha, interactable and catching input; inactive: half alpha, neither.
    // Without a UI group nothing happens.
    void buttonStatus(bool isActive);
    // The press reaction, as the button's pointer-down runs it.
    void OnPointerDown();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    engine::ListenerId pressListener_ = 0;
};
