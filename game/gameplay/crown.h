// Keeps the high-score crown spinning: 40 degrees per second about its own downward axis.
#pragma once

#include "engine/core/component.h"

class crown : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 40.0f;

protected:
    void onUpdate() override;
};
