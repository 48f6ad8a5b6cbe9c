// Turns a food model about its vertical axis by a random whole number of degrees (0 to 359)
// when it starts, so a stack does not look copied.
#pragma once

#include "engine/core/component.h"

class foodRotate : public engine::Component {
protected:
    void onStart() override;
};
