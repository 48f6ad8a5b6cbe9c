// The shared part of widgets the player presses: the interactable flag, and the tint that
// shows the widget's state on its graphic.
//
// A selectable reacts only when it is interactable itself and no UI group on its node or
// above it has interactable off; otherwise it shows the disabled tint and ignores the pointer.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Multiplied into the target graphic's colour.
struct StateTints {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.92f, 0.92f, 0.92f, 1.0f};
    glm::vec4 pressed{0.75f, 0.75f, 0.75f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
public:
    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool isInteractable() const;
    // Shown, enabled and interactable, with no UI group on its node or above letting the pointer
    // through: a tap on it now would reach it, unless something is drawn over it.
    bool takesInput() const;

    // The graphic that shows the state: the graphic on the same node unless set otherwise.
    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* graphic);
    StateTints tints;

    SelectionState state() const;
    glm::vec4 stateTint() const;

protected:
    void onCreate() override;
    void onDisable() override;

    bool takesPress() const override { return true; }
    void pointerEnter(const PointerInfo&) override { hovered_ = true; }
    void pointerExit(const PointerInfo&) override { hovered_ = false; }
    void pointerDown(const PointerInfo&) override { pressed_ = true; }
    void pointerUp(const PointerInfo&) override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    Handle<Graphic> target_;
};

}  // namespace engine
