// Slides the plate's look off along the table as the camera goes to the showroom's stand, and
// back as it returns: beside the stand the plate would stand half in the frame of a wide screen,
// a prop that is not for sale. It follows the camera's store move, so it is away exactly while
// the camera is over there; the plate's body stays where the round needs it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"

class plateMakesWay : public engine::Component {
public:
    engine::Handle<engine::SceneNode> cameraMove;  // moved sideways towards the stand
    float cameraTravel = 1.0f;                     // how far sideways the camera goes before it is all away
    float aside = 0.0f;                            // how far the plate slides away, along -x

protected:
    void onLateUpdate() override;
};
