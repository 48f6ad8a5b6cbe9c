// A star effect that removes itself: the scene binds destroyThis to the end of its animation.
#pragma once

#include "engine/core/component.h"

class starFxStar : public engine::Component {
public:
    engine::Handle<engine::SceneNode> starsGroup;

    // Destroys starsGroup if it is still alive.
    void destroyThis();
};
