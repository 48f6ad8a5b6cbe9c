// Builds the Bullet shape of a collider, checking it first: colliders come from content files.
#pragma once

#include <memory>

#include "engine/physics/body_desc.h"

class btCollisionShape;

namespace engine {

struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;
    // Radius of a sphere about the shape's centre that fits inside it (0 if the centre is
    // outside): the probe used to catch fast motion.
    float innerRadius = 0.0f;
};

// A null shape (and a log line saying why) when the collider has no volume or non-finite values.
ColliderShape createColliderShape(const Collider& collider);

}  // namespace engine
