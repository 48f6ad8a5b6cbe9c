// TriggerVolume: a still volume reporting the bodies that enter it, through onTriggerEnter
// on the entering node's components and then on its own node's. It pushes nothing and is
// pushed by nothing; see BodyComponent for when it exists.
#pragma once

#include "engine/physics/body_component.h"

namespace engine {

class TriggerVolume : public BodyComponent {
public:
    Collider collider;  // set before the node goes live

protected:
    BodyDesc describe() const override;
};

}  // namespace engine
