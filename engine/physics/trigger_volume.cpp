/*
 * Builds a static trigger from the collider; other settings keep BodyDesc's defaults.
 */
#include "engine/physics/trigger_volume.h"

namespace engine {

BodyDesc TriggerVolume::describe() const {
    BodyDesc desc;
    desc.type = BodyType::Static;
    desc.isTrigger = true;
    desc.collider = collider;
    return desc;
}

}  // namespace engine
