#include "engine/physics/body.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_log.h"

namespace engine {
namespace {

// Bullet's defaults (0.8 units/s, 1 rad/s) would put a slowly sliding item to sleep mid-slide.
constexpr float kSleepLinearSpeed = 0.05f;
constexpr float kSleepAngularSpeed = 0.1f;

bool isFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool isFinite(const glm::quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

bool isNonNegative(float value) { return std::isfinite(value) && value >= 0.0f; }

bool isValidDesc(const BodyDesc& desc) {
    if (!(std::isfinite(desc.mass) && desc.mass > 0.0f)) {
        logPhysics("body refused: mass must be positive");
        return false;
    }
    if (!isNonNegative(desc.linearDrag) || !isNonNegative(desc.angularDrag)) {
        logPhysics("body refused: drag must be zero or positive");
        return false;
    }
    if (!isFinite(desc.position) || !isFinite(desc.rotation) || glm::length(desc.rotation) < 1e-6f) {
        logPhysics("body refused: position or rotation is not a finite pose");
        return false;
    }
    return isValidMaterial(desc.material);
}

// Our drag scales velocity by 1 / (1 + drag * dt) per step. Bullet scales it by
// (1 - damping)^h per substep of h seconds, i.e. (1 - damping)^dt over a whole step.
float bulletDamping(float drag, float stepSeconds) { return 1.0f - std::pow(1.0f + drag * stepSeconds, -1.0f / stepSeconds); }

constexpr float kPinnedMassScale = 1e6f;

// 1 on free axes, 0 on frozen ones.
btVector3 axisFactors(Freeze freeze, Freeze x, Freeze y, Freeze z) {
    return {isFrozen(freeze, x) ? 0.0f : 1.0f, isFrozen(freeze, y) ? 0.0f : 1.0f, isFrozen(freeze, z) ? 0.0f : 1.0f};
}

btVector3 movingAxes(Freeze freeze) { return axisFactors(freeze, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ); }

// Bullet freezes a rotation axis by masking the world axis, yet solves contacts and the
// gyroscopic term with the full inertia tensor. On a body lying tilted that tensor couples the
// frozen axes into the free ones: the masked contact response is no longer positive, and wedged
// between bodies that do not give way, the spin on the free axis feeds itself to infinity. The
// same inertia about every axis couples nothing. It is taken about the free axes as the body
// lies now: exact for a single free axis, whose own turn leaves its inertia unchanged.
btVector3 inertiaFor(const btVector3& inertia, const btMatrix3x3& basis, const btVector3& turning) {
    if (turning == btVector3(1, 1, 1) || turning.isZero()) return inertia;
    const btMatrix3x3 world = basis.scaled(inertia) * basis.transpose();
    const float free = turning.x() + turning.y() + turning.z();
    const float even = (world[0][0] * turning.x() + world[1][1] * turning.y() + world[2][2] * turning.z()) / free;
    return {even, even, even};
}

}  // namespace

bool isValidMaterial(const PhysicsMaterial& material) {
    if (!isNonNegative(material.staticFriction) || !isNonNegative(material.dynamicFriction)) {
        logPhysics("material refused: friction must be zero or positive");
        return false;
    }
    if (!(material.bounciness >= 0.0f && material.bounciness <= 1.0f)) {
        logPhysics("material refused: bounciness must be between 0 and 1");
        return false;
    }
    return true;
}

std::unique_ptr<Body> createBodyRecord(const BodyDesc& desc, BodyId id, const btVector3& gravity) {
    if (!isValidDesc(desc)) return nullptr;
    ColliderShape collider = createColliderShape(desc.collider);
    if (!collider.shape) return nullptr;

    auto body = std::make_unique<Body>();
    body->id = id;
    body->type = desc.type;
    body->isTrigger = desc.isTrigger;
    body->userValue = desc.userValue;
    body->mass = desc.mass;
    body->linearDrag = desc.linearDrag;
    body->angularDrag = desc.angularDrag;
    body->material = desc.material;
    body->freeze = desc.freeze;
    body->centreOffset = toBullet(desc.collider.offset);
    body->shape = std::move(collider.shape);

    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body->shape.get());
    info.m_startWorldTransform = body->centreTransform({desc.position, glm::normalize(desc.rotation)});
    info.m_linearSleepingThreshold = kSleepLinearSpeed;
    info.m_angularSleepingThreshold = kSleepAngularSpeed;
    body->rigidBody = std::make_unique<btRigidBody>(info);
    body->rigidBody->setUserPointer(body.get());
    // A body moving further than its own inner radius in one substep is swept by Bullet, which
    // stops it at static bodies such as the plate. (Between items, substeps and the face
    // patches of disc_contact.h keep the sinking small.)
    if (collider.innerRadius > 0.0f) {
        body->rigidBody->setCcdMotionThreshold(collider.innerRadius);
        body->rigidBody->setCcdSweptSphereRadius(collider.innerRadius);
    }
    body->applyType();
    body->applyFreeze(gravity);
    return body;
}

btTransform Body::centreTransform(const Pose& pose) const {
    const btQuaternion rotation = toBullet(pose.rotation);
    const btVector3 origin = toBullet(pose.position) + quatRotate(rotation, centreOffset);
    return btTransform(rotation, origin);
}

Pose Body::pose() const {
    const btTransform& centre = rigidBody->getWorldTransform();
    const btQuaternion rotation = centre.getRotation();
    return {toGlm(centre.getOrigin() - quatRotate(rotation, centreOffset)), toGlm(rotation)};
}

void Body::applyType() {
    btRigidBody& rb = *rigidBody;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.setCollisionFlags(flags);

    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity from its last transform; start from here.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    moveTarget.reset();
    wake();
}

void Body::wake() {
    rigidBody->forceActivationState(ACTIVE_TAG);
    rigidBody->setDeactivationTime(0.0f);
}

void Body::sleep() { rigidBody->forceActivationState(ISLAND_SLEEPING); }

// Kinematic and static bodies never meet each other; triggers meet only what can move.
int Body::collisionGroup() const {
    if (isTrigger) return btBroadphaseProxy::SensorTrigger;
    switch (type) {
    case BodyType::Static:
        return btBroadphaseProxy::StaticFilter;
    case BodyType::Kinematic:
        return btBroadphaseProxy::KinematicFilter;
    case BodyType::Dynamic:
        break;
    }
    return btBroadphaseProxy::DefaultFilter;
}

int Body::collisionMask() const {
    constexpr int dynamic = btBroadphaseProxy::DefaultFilter;
    constexpr int kinematic = btBroadphaseProxy::KinematicFilter;
    constexpr int trigger = btBroadphaseProxy::SensorTrigger;
    if (isTrigger) return dynamic | kinematic;
    switch (type) {
    case BodyType::Static:
        return dynamic;
    case BodyType::Kinematic:
        return dynamic | trigger;
    case BodyType::Dynamic:
        break;
    }
    return dynamic | kinematic | btBroadphaseProxy::StaticFilter | trigger;
}

void Body::applyFreeze(const btVector3& gravity) {
    btRigidBody& rb = *rigidBody;
    // A body frozen in place still turns on its free axes and must push back on what touches
    // it. Bullet skips contacts of a body whose linear factor is all zero, and it sizes contact
    // impulses by the unscaled mass, so such a body gets an overwhelming mass (turning as its
    // own mass would) instead, no gravity, and its position put back after every substep.
    const bool pinned = isFrozen(freeze, Freeze::Position);
    const btVector3 turning = axisFactors(freeze, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ);
    if (type == BodyType::Dynamic) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        inertia = inertiaFor(inertia, rb.getWorldTransform().getBasis(), turning);
        rb.setMassProps(pinned ? mass * kPinnedMassScale : mass, inertia);  // clears static
    } else {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));  // sets Bullet's static flag
    }
    rb.updateInertiaTensor();

    rb.setLinearFactor(pinned ? btVector3(1, 1, 1) : movingAxes(freeze));
    rb.setAngularFactor(turning);
    if (pinned) {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    } else {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(gravity);
    }
    frozenCentre = rb.getWorldTransform().getOrigin();
    holdFrozenAxes();
}

void Body::holdFrozenAxes() {
    if (type != BodyType::Dynamic || freeze == Freeze::None) return;
    btRigidBody& rb = *rigidBody;
    const btVector3 moving = movingAxes(freeze);
    const btVector3 turning = rb.getAngularFactor();
    rb.setLinearVelocity(rb.getLinearVelocity() * moving);
    rb.setAngularVelocity(rb.getAngularVelocity() * turning);
    const btVector3 origin = rb.getWorldTransform().getOrigin();
    rb.getWorldTransform().setOrigin(origin * moving + frozenCentre * (btVector3(1, 1, 1) - moving));
}

void Body::applyDrag(float stepSeconds) {
    rigidBody->setDamping(bulletDamping(linearDrag, stepSeconds), bulletDamping(angularDrag, stepSeconds));
}

}  // namespace engine
