/*
 * Keeps desc as the lasting record of the settings and mirrors each change into the physics world
 * while a body exists. Velocities and forces are not in desc, so without a body they are dropped.
 */
#include "engine/physics/rigid_body.h"

namespace engine {

void RigidBody::setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

void RigidBody::setBodyType(BodyType type) {
    desc.type = type;
    if (hasBody()) world()->setBodyType(bodyId(), type);
}

void RigidBody::addForce(const Vec3& force) {
    if (hasBody()) world()->addForce(bodyId(), force);
}

void RigidBody::setConstraints(Freeze freeze) {
    desc.freeze = freeze;
    if (hasBody()) world()->setFreeze(bodyId(), freeze);
}

void RigidBody::setMaterial(const PhysicsMaterial& material) {
    desc.material = material;
    if (hasBody()) world()->setMaterial(bodyId(), material);
}

void RigidBody::setStaticFriction(float staticFriction) {
    // Starts from a copy of the whole material so that the other fields keep their values.
    PhysicsMaterial material = desc.material;
    material.staticFriction = staticFriction;
    setMaterial(material);
}

void RigidBody::setCollider(const Collider& collider) {
    desc.collider = collider;
    if (!hasBody()) return;
    // Read before the rebuild, since the motion lives only in the old body; both are zero unless
    // it is dynamic.
    const Vec3 linear = velocity();
    const Vec3 angular = angularVelocity();
    rebuildBody();  // a body's shape is fixed once built
    // The rebuild may leave no body, as createBody refuses a degenerate collider, so hasBody() is
    // asked again.
    if (!hasBody() || desc.type != BodyType::Dynamic) return;
    world()->setVelocity(bodyId(), linear);
    world()->setAngularVelocity(bodyId(), angular);
}

Vec3 RigidBody::velocity() const { return hasBody() && desc.type == BodyType::Dynamic ? world()->velocity(bodyId()) : Vec3(0.0f); }

void RigidBody::setVelocity(const Vec3& velocity) {
    if (hasBody() && desc.type == BodyType::Dynamic) world()->setVelocity(bodyId(), velocity);
}

Vec3 RigidBody::angularVelocity() const {
    return hasBody() && desc.type == BodyType::Dynamic ? world()->angularVelocity(bodyId()) : Vec3(0.0f);
}

}  // namespace engine
