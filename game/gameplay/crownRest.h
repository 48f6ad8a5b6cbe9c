// Sets the high-score crown's model down on whatever stands under the crown's place: the top
// of the stack, or of the pile it fell into. The round places the crown above the last counted
// landing, which a toppled stack no longer reaches; a crown over the pile would hang in the air.
// A ring of rays under the crown's foot finds the highest support, every frame, as the pile
// settles. Support is looked for only as far down as the camera, aimed just under the crown's
// place, keeps in view; without it (or without physics) the model keeps its place.
#pragma once

#include "engine/core/component.h"

class crownRest : public engine::Component {
public:
    static constexpr float kFootBelowOrigin = 0.17f;  // the model's foot under its origin
    static constexpr float kFootRadius = 0.25f;       // the rays' ring, inside the band's foot
    static constexpr float kReach = 3.0f;             // under the crown's place

protected:
    void onLateUpdate() override;
};
