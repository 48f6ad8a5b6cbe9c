// What a step reports about touching bodies.
#pragma once

#include <cstdint>

#include "engine/physics/body_id.h"

namespace engine {

enum class PhysicsEventType : std::uint8_t {
    ContactBegin,  // two solid bodies started touching
    ContactEnd,    // ...and are now apart
    TriggerEnter,  // a body started overlapping a trigger
    TriggerExit,   // ...and has left it
};

// For contacts `first` is the lower id; for trigger events `first` is the trigger.
struct PhysicsEvent {
    PhysicsEventType type = PhysicsEventType::ContactBegin;
    BodyId first;
    BodyId second;

    friend constexpr bool operator==(const PhysicsEvent&, const PhysicsEvent&) = default;
};

}  // namespace engine
