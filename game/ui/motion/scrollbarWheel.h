// Lets the mouse wheel move a scrollbar: 0.05 up or down for every frame in which the wheel
// turned, however far it turned.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/scroll_bar.h"

class scrollbarWheel : public engine::Component {
public:
    engine::Handle<engine::ScrollBar> scrollbarScript;

protected:
    void onUpdate() override;
};
