// RigidBody: gives its node a body of the scene's PhysicsSystem. The body exists while the
// component is enabled on a live node; without a PhysicsSystem service it never does, and the
// component only keeps its settings (UI-only runs and tests).
//
//     auto& body = node.addComponent<RigidBody>();
//     body.desc.collider.shape = CylinderCollider{0.9f, 0.3f};
//     body.desc.type = BodyType::Kinematic;   // set the desc before the node goes live
//     ...
//     body.setKinematic(false);  body.addForce({0, -300, 0});   // later, on the live body
//
// The body starts at the node's world pose; the desc's own position and rotation are not
// used. Every setter below works with or without a body: it updates the desc, so the value
// also holds for a body created later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/body_desc.h"
#include "engine/physics/body_id.h"
#include "engine/physics/physics_system.h"

namespace engine {

class RigidBody : public Component, private PhysicsBodyOwner {
public:
    ~RigidBody() override;

    BodyDesc desc;

    bool hasBody() const { return !body_.isNull(); }
    BodyId bodyId() const { return body_; }

    bool isKinematic() const { return desc.type == BodyType::Kinematic; }
    // Turning dynamic starts the body at rest where it is.
    void setKinematic(bool kinematic);
    BodyType bodyType() const { return desc.type; }
    void setBodyType(BodyType type);

    // A force for the coming physics step only; call it every step for a steady push.
    void addForce(const Vec3& force);

    Freeze constraints() const { return desc.freeze; }
    void setConstraints(Freeze freeze);

    // This body's own material: changing it changes no other body.
    const PhysicsMaterial& material() const { return desc.material; }
    void setMaterial(const PhysicsMaterial& material);
    void setStaticFriction(float staticFriction);

    void setCollider(const Collider& collider);

    // Zero while there is no body, and for bodies that are not dynamic.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void physicsSystemGone() override;
    PhysicsWorld* world() const { return system_ ? &system_->world() : nullptr; }

    PhysicsSystem* system_ = nullptr;
    BodyId body_;
};

}  // namespace engine
