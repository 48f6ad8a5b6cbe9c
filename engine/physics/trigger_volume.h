// TriggerVolume: a still volume that reports the bodies entering it (onTriggerEnter on its
// own node's components and on the entering node's). It pushes nothing. Like RigidBody it
// needs a PhysicsSystem service and exists while enabled on a live node, at the node's pose.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/body_desc.h"
#include "engine/physics/body_id.h"
#include "engine/physics/physics_system.h"

namespace engine {

class TriggerVolume : public Component, private PhysicsBodyOwner {
public:
    ~TriggerVolume() override;

    Collider collider;  // set before the node goes live

    bool hasBody() const { return !body_.isNull(); }
    BodyId bodyId() const { return body_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void physicsSystemGone() override;

    PhysicsSystem* system_ = nullptr;
    BodyId body_;
};

}  // namespace engine
