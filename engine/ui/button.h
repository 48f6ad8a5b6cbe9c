// A button: tints its graphic by state and raises its events while interactable.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onPressDown;  // the pointer went down on it
    Event<> onClick;      // it went down and came up on it, without a drag in between

protected:
    void pointerDown(const PointerInfo& pointer) override;
    void pointerClick(const PointerInfo& pointer) override;
};

}  // namespace engine
