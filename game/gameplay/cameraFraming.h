// The kitchen camera's lens for the shape of the screen. The scene is designed for an upright
// 9:16 phone: a 38° vertical view in which the plate fills about two thirds of the width.
// A wider screen keeps that view's width at the plate and narrows the view's height, down to
// a floor that keeps the plate and the stack's top clear of the widgets above and below; a taller
// screen keeps the 38° height. The pitch moves with the view so that the stack's top stays at
// the height of the screen it has in the design, below the score.
//
// A pure function of the screen's size, applied before every frame is drawn: the dolly's
// landing bounce, the rig following the tower and the store's camera moves all move nodes
// above this one and are left alone.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

class cameraFraming : public engine::Component {
public:
    struct Lens {
        float fieldOfView;  // vertical, degrees
        float pitch;        // degrees down
    };
    static constexpr float kDesignFieldOfView = 38.0f;
    static constexpr float kDesignPitch = 6.5f;

    static Lens lensFor(glm::ivec2 screen);

protected:
    void onCreate() override { apply(); }
    void onLateUpdate() override { apply(); }

private:
    void apply();
};
