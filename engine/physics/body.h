// One body of a PhysicsWorld: Bullet's rigid body and shape, plus what Bullet does not keep for
// us: two frictions, drag in our units, the force for the coming step and a pending move.
#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/physics/body_desc.h"
#include "engine/physics/body_id.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct Body {
    BodyId id;
    std::uint64_t serial = 0;  // the order bodies were made in, across the world's life
    BodyType type = BodyType::Dynamic;
    bool isTrigger = false;
    std::uint64_t userValue = 0;
    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.0f;
    PhysicsMaterial material;
    Freeze freeze = Freeze::None;
    // Bullet places a body at its centre of mass, which we keep at the collider's centre.
    btVector3 centreOffset{0, 0, 0};
    btVector3 frozenCentre{0, 0, 0};  // where frozen position axes are held
    btVector3 pendingForce{0, 0, 0};
    // A kinematic move in progress: from moveStart to *moveTarget over the coming step.
    std::optional<btTransform> moveTarget;
    btTransform moveStart;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rigidBody;

    static Body& of(const btCollisionObject& object) { return *static_cast<Body*>(object.getUserPointer()); }

    btTransform centreTransform(const Pose& pose) const;
    Pose pose() const;

    // Flags and velocity for the current type, awake; follow with applyFreeze. Call while out
    // of the Bullet world.
    void applyType();
    // Kinematic bodies sleep between moves (see PhysicsWorld::step): the island manager never
    // puts them to sleep itself, and an awake one wakes all it touches every substep.
    void wake();
    void sleep();
    int collisionGroup() const;
    int collisionMask() const;

    // Mass, axis factors and gravity for the current type and frozen axes, holding frozen
    // positions where they are now.
    void applyFreeze(const btVector3& gravity);
    // Undoes what the solver (or gyroscopic terms) left on frozen axes: their velocity and,
    // for positions, any creep.
    void holdFrozenAxes();

    // Maps our drag onto Bullet's damping for steps of this length.
    void applyDrag(float stepSeconds);
};

// Null (and a log line saying why) when the desc is not a body.
std::unique_ptr<Body> createBodyRecord(const BodyDesc& desc, BodyId id, const btVector3& gravity);
bool isValidMaterial(const PhysicsMaterial& material);

}  // namespace engine
