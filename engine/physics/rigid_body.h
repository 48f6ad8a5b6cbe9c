// RigidBody: a solid body for its node (see BodyComponent for when it exists).
//
//     auto& body = node.addComponent<RigidBody>();
//     body.desc.collider.shape = CylinderCollider{0.9f, 0.3f};
//     body.desc.type = BodyType::Kinematic;
//     ...
//     body.setKinematic(false);  body.addForce({0, -300, 0});
//
// Every setter works with or without a body: it updates desc, so the value also holds for
// a body built later. desc's position, rotation and userValue are not used.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/body_component.h"

namespace engine {

class RigidBody : public BodyComponent {
public:
    BodyDesc desc;

    bool isKinematic() const { return desc.type == BodyType::Kinematic; }
    // Turning dynamic starts the body at rest where it is.
    void setKinematic(bool kinematic);
    BodyType bodyType() const { return desc.type; }
    void setBodyType(BodyType type);

    // A force for the coming physics step only (ignored without a body, and by bodies that
    // are not dynamic); call it every step for a steady push.
    void addForce(const Vec3& force);

    Freeze constraints() const { return desc.freeze; }
    void setConstraints(Freeze freeze);

    // This body's own material: changing it changes no other body.
    const PhysicsMaterial& material() const { return desc.material; }
    void setMaterial(const PhysicsMaterial& material);
    void setStaticFriction(float staticFriction);

    // A body that exists is rebuilt with the new collider where it is, keeping its motion.
    void setCollider(const Collider& collider);

    // Zero without a body, and for bodies that are not dynamic.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;

protected:
    BodyDesc describe() const override { return desc; }
};

}  // namespace engine
