// The part RigidBody and TriggerVolume share: a body of the engine's PhysicsSystem that
// exists while the component is enabled on a live node. The body is built at the first
// physics step after the component is enabled, at its node's world pose then. Without a
// PhysicsSystem service no body is ever built (UI-only runs and tests).
#pragma once

#include "engine/core/component.h"
#include "engine/physics/body_desc.h"
#include "engine/physics/body_id.h"
#include "engine/physics/physics_system.h"

namespace engine {

class BodyComponent : public Component {
public:
    ~BodyComponent() override;

    // False until the first physics step after enabling, and while disabled.
    bool hasBody() const { return !body_.isNull(); }
    BodyId bodyId() const { return body_; }

protected:
    // The body to build; its position and rotation are taken from the node.
    virtual BodyDesc describe() const = 0;

    PhysicsWorld* world() const { return system_ ? &system_->world() : nullptr; }
    // Builds the body again from describe() right away, if there is one.
    void rebuildBody();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    void leaveSystem();

    PhysicsSystem* system_ = nullptr;
    PhysicsSystem::AttachmentId attachment_ = 0;
    BodyId body_;
};

}  // namespace engine
