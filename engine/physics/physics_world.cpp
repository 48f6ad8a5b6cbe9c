/*
 * Keeps bodies in numbered slots and drives a Bullet world with them. A body id pairs a slot with
 * a generation, and find turns it back into a body, or logs the miss and gives null. Setters act
 * on the body at once, except that forces and kinematic targets wait for step, which applies them
 * over its substeps and gathers the contact tracker's events. Bullet holds plain pointers to rigid
 * bodies owned by the slots, so a body must leave bullet_ before its record is destroyed.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/physics/body.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_log.h"

namespace engine {
namespace {

bool isFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A quaternion of almost no length is refused too, as it holds no direction that setPose could
// normalize into a rotation.
bool isFinitePose(const Pose& pose) {
    const glm::quat& q = pose.rotation;
    return isFinite(pose.position) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           glm::length(q) > 1e-6f;
}

btTransform interpolate(const btTransform& from, const btTransform& to, float fraction) {
    return btTransform(from.getRotation().slerp(to.getRotation(), fraction), from.getOrigin().lerp(to.getOrigin(), fraction));
}

// Skips triggers: rays see only what can be stood on or hit.
struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // Turning a trigger away here, before it can count as the closest hit, lets the ray go on to a
    // solid body behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
    }
};

// Raises a count below 1 to 1 and keeps the other, so 0 substeps with 10 iterations become 1 and
// 10. step divides by the substep count, so a zero must not get through.
WorldSettings checkedSettings(WorldSettings settings) {
    if (settings.substepCount < 1 || settings.solverIterations < 1) {
        logPhysics(
            "world settings: substep and solver iteration counts must be at least 1; "
            "using 1");
        settings.substepCount = std::max(settings.substepCount, 1);
        settings.solverIterations = std::max(settings.solverIterations, 1);
    }
    return settings;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const WorldSettings& settings)
    : settings_(checkedSettings(settings)),
      bullet_(std::make_unique<BulletWorld>(settings_.solverIterations)),
      contacts_(std::make_unique<ContactTracker>()) {
    bullet_->setGravity(toBullet(settings_.gravity));
}

PhysicsWorld::~PhysicsWorld() {
    for (Slot& slot : slots_)
        if (slot.body) bullet_->removeRigidBody(slot.body->rigidBody.get());
}

// ---- Bodies -----------------------------------------------------------------------------------

BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
    std::uint32_t index;
    if (freeSlots_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    // With index 2 at generation 5 the id is 3/5. Once that body is destroyed the slot is at
    // generation 6, so an old copy of 3/5 no longer matches even when the slot is in use again.
    const BodyId id{index + 1, slots_[index].generation};
    std::unique_ptr<Body> body = createBodyRecord(desc, id, bullet_->getGravity());
    if (!body) {
        freeSlots_.push_back(index);
        return {};
    }
    // step maps drag again only when its dt changes, so a body made between two equal steps must
    // take the current mapping here.
    if (dragStepSeconds_ > 0.0f) body->applyDrag(dragStepSeconds_);
    body->serial = ++bodiesMade_;
    addToBullet(*body);
    slots_[index].body = std::move(body);
    return id;
}

void PhysicsWorld::destroyBody(BodyId id) {
    if (id.isNull()) return;
    Body* body = find(id, "destroyBody");
    if (!body) return;
    // The body leaves the tracker and Bullet before reset frees it. Raising the generation is what
    // makes remaining copies of the id stale, and with the slot back on the free list bodyCount
    // drops by one.
    contacts_->forget(id);
    bullet_->removeRigidBody(body->rigidBody.get());
    Slot& slot = slots_[id.index1 - 1];
    slot.body.reset();
    ++slot.generation;
    freeSlots_.push_back(id.index1 - 1);
}

bool PhysicsWorld::contains(BodyId id) const {
    return !id.isNull() && id.index1 <= slots_.size() && slots_[id.index1 - 1].generation == id.generation && slots_[id.index1 - 1].body;
}

std::size_t PhysicsWorld::bodyCount() const { return slots_.size() - freeSlots_.size(); }

std::uint64_t PhysicsWorld::userValue(BodyId id) const {
    const Body* body = find(id, "userValue");
    return body ? body->userValue : 0;
}

Body* PhysicsWorld::find(BodyId id, const char* caller) const {
    if (contains(id)) return slots_[id.index1 - 1].body.get();
    logPhysics(std::string(caller) + ": body id " + std::to_string(id.index1) + "/" + std::to_string(id.generation) +
               (id.isNull() ? " is null" : " is stale (its body was destroyed)"));
    return nullptr;
}

void PhysicsWorld::addToBullet(Body& body) {
    bullet_->addRigidBody(body.rigidBody.get(), body.collisionGroup(), body.collisionMask());
    // Bullet files a massless body as asleep. A kinematic one stays awake for its first step
    // so that it finds what it touches (and what touches it) where it joined.
    if (body.type == BodyType::Kinematic) body.wake();
}

// ---- Motion -----------------------------------------------------------------------------------

BodyType PhysicsWorld::bodyType(BodyId id) const {
    const Body* body = find(id, "bodyType");
    return body ? body->type : BodyType::Static;
}

void PhysicsWorld::setBodyType(BodyId id, BodyType type) {
    Body* body = find(id, "setBodyType");
    if (!body || body->type == type) return;
    // Bullet files bodies into broadphase groups when they join, so a new type means rejoining.
    bullet_->removeRigidBody(body->rigidBody.get());
    body->type = type;
    body->applyType();
    body->applyFreeze(bullet_->getGravity());
    addToBullet(*body);
}

Pose PhysicsWorld::pose(BodyId id) const {
    const Body* body = find(id, "pose");
    return body ? body->pose() : Pose{};
}

void PhysicsWorld::setPose(BodyId id, const Pose& pose) {
    Body* body = find(id, "setPose");
    if (!body) return;
    if (!isFinitePose(pose)) {
        logPhysics("setPose: refused a pose that is not finite");
        return;
    }
    const btTransform target = body->centreTransform({pose.position, glm::normalize(pose.rotation)});
    btRigidBody& rb = *body->rigidBody;
    // A kinematic body is not moved yet; step carries it from moveStart to moveTarget. Setting the
    // pose twice before a step keeps the start and replaces the target: from x = 0, calls for 1
    // and then 3 give one move from 0 to 3.
    if (body->type == BodyType::Kinematic) {
        body->moveStart = rb.getWorldTransform();
        body->moveTarget = target;
        body->wake();
        return;
    }
    rb.setWorldTransform(target);
    rb.setInterpolationWorldTransform(target);
    body->applyFreeze(bullet_->getGravity());  // frozen axes now hold the new place
    rb.activate(true);
    // Refreshes the broadphase box, so that a ray cast before the next step finds the body at its
    // new place.
    bullet_->updateSingleAabb(&rb);
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    const Body* body = find(id, "isSleeping");
    return body && body->rigidBody->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
    const Body* body = find(id, "velocity");
    return body ? toGlm(body->rigidBody->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setVelocity(BodyId id, const glm::vec3& velocity) {
    Body* body = find(id, "setVelocity");
    if (!body || body->type != BodyType::Dynamic) return;
    if (!isFinite(velocity)) {
        logPhysics("setVelocity: refused a velocity that is not finite");
        return;
    }
    body->rigidBody->setLinearVelocity(toBullet(velocity));
    body->holdFrozenAxes();
    body->rigidBody->activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const Body* body = find(id, "angularVelocity");
    return body ? toGlm(body->rigidBody->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(BodyId id, const glm::vec3& angularVelocity) {
    Body* body = find(id, "setAngularVelocity");
    if (!body || body->type != BodyType::Dynamic) return;
    if (!isFinite(angularVelocity)) {
        logPhysics("setAngularVelocity: refused a velocity that is not finite");
        return;
    }
    body->rigidBody->setAngularVelocity(toBullet(angularVelocity));
    body->holdFrozenAxes();
    body->rigidBody->activate(true);
}

void PhysicsWorld::addForce(BodyId id, const glm::vec3& force) {
    Body* body = find(id, "addForce");
    if (!body) return;
    if (!isFinite(force)) {
        logPhysics("addForce: refused a force that is not finite");
        return;
    }
    // Calls before a step add up, and step applies the sum in each substep: 3 and then 2 along one
    // axis act as 5 for the whole dt, whatever the substep count. The sum is dropped when the step
    // ends, even if the body was not dynamic and got nothing from it.
    body->pendingForce += toBullet(force);
}

Freeze PhysicsWorld::freeze(BodyId id) const {
    const Body* body = find(id, "freeze");
    return body ? body->freeze : Freeze::None;
}

void PhysicsWorld::setFreeze(BodyId id, Freeze freeze) {
    Body* body = find(id, "setFreeze");
    if (!body) return;
    body->freeze = freeze;
    body->applyFreeze(bullet_->getGravity());
    body->rigidBody->activate(true);
}

// ---- Material ---------------------------------------------------------------------------------

PhysicsMaterial PhysicsWorld::material(BodyId id) const {
    const Body* body = find(id, "material");
    return body ? body->material : PhysicsMaterial{};
}

void PhysicsWorld::setMaterial(BodyId id, const PhysicsMaterial& material) {
    Body* body = find(id, "setMaterial");
    if (!body || !isValidMaterial(material)) return;
    body->material = material;
    // A resting body must wake to find out that it now slides.
    body->rigidBody->activate(true);
}

void PhysicsWorld::setStaticFriction(BodyId id, float staticFriction) {
    const Body* body = find(id, "setStaticFriction");
    if (!body) return;
    // Edits a copy and goes through setMaterial, so a value that makes the material invalid leaves
    // the body as it was.
    PhysicsMaterial material = body->material;
    material.staticFriction = staticFriction;
    setMaterial(id, material);
}

// ---- Stepping ---------------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    // A refused step returns before the clear below, so the events of the last accepted step stay
    // readable.
    if (!(std::isfinite(dt) && dt > 0.0f)) {
        logPhysics("step: refused a step of " + std::to_string(dt) + " s; it must be positive");
        return;
    }
    // Cleared once per step, not per substep: a pair that begins and ends touching within one step
    // leaves both events, in that order.
    events_.clear();
    if (dt != dragStepSeconds_) mapDrag(dt);

    const int substeps = settings_.substepCount;
    const float substep = dt / static_cast<float>(substeps);
    for (int i = 1; i <= substeps; ++i) {
        // With 4 substeps the fractions are 0.25, 0.5, 0.75 and 1, so a kinematic body reaches its
        // target in the last substep. Each place is worked out from moveStart, so rounding does
        // not build up.
        const float fraction = static_cast<float>(i) / static_cast<float>(substeps);
        for (Slot& slot : slots_) {
            Body* body = slot.body.get();
            if (!body) continue;
            // Bullet clears applied forces after a simulation step, so the force is applied anew
            // per substep. A sum of about zero is skipped, as it would wake a sleeping body for
            // nothing.
            if (body->type == BodyType::Dynamic && !body->pendingForce.fuzzyZero()) {
                body->rigidBody->activate();
                body->rigidBody->applyCentralForce(body->pendingForce);
            }
            if (body->moveTarget) {
                // Bullet turns the distance covered in this substep into the body's velocity.
                body->rigidBody->setWorldTransform(interpolate(body->moveStart, *body->moveTarget, fraction));
            }
        }
        // A zero substep limit makes Bullet take exactly one step of this length, with no
        // accumulator of its own to drift.
        bullet_->stepSimulation(substep, 0, substep);
        for (Slot& slot : slots_)
            if (slot.body) slot.body->holdFrozenAxes();
        contacts_->update(bullet_->collisionDispatcher(), events_);
    }

    for (Slot& slot : slots_) {
        Body* body = slot.body.get();
        if (!body) continue;
        body->pendingForce.setZero();
        // Still for a whole step, its velocity is zero: asleep, it no longer wakes the bodies
        // resting on it every substep, and they can sleep too.
        if (body->type == BodyType::Kinematic && !body->moveTarget) body->sleep();
        // Cleared last, since the test above needs it: a kinematic body moved in this step stays
        // awake and falls asleep after the next step that brings no new target.
        body->moveTarget.reset();
    }
}

void PhysicsWorld::mapDrag(float stepSeconds) {
    dragStepSeconds_ = stepSeconds;
    for (Slot& slot : slots_)
        if (slot.body) slot.body->applyDrag(stepSeconds);
}

std::span<const PhysicsEvent> PhysicsWorld::events() const { return events_; }

// Replaces Bullet's world, and with it the contacts and solver state it had cached, while bodies
// keep their records and ids. contacts_ is left alone, so a pair that Bullet finds touching again
// in the next substep raises no second begin event.
void PhysicsWorld::startAfresh() {
    std::vector<Body*> bodies;
    for (Slot& slot : slots_)
        if (slot.body) bodies.push_back(slot.body.get());
    // What stands still first: a body the scene made late (the plate after the first item)
    // takes the same place as in a world where the item came after it.
    std::sort(bodies.begin(), bodies.end(), [](const Body* a, const Body* b) {
        // false sorts before true: a dynamic item with serial 1 and a static plate with serial 2
        // rejoin as plate, then item.
        return std::pair(a->type != BodyType::Static, a->serial) < std::pair(b->type != BodyType::Static, b->serial);
    });
    for (Body* body : bodies) bullet_->removeRigidBody(body->rigidBody.get());
    bullet_ = std::make_unique<BulletWorld>(settings_.solverIterations);
    bullet_->setGravity(toBullet(settings_.gravity));
    for (Body* body : bodies) addToBullet(*body);
    // createBody takes from the back, so descending order hands out the lowest slot first: free
    // slots 2, 5 and 1 become 5, 2, 1 and slot 1 goes next, whatever order the bodies were
    // destroyed in.
    std::sort(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
}

// ---- Queries ----------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const {
    // The direction need not be of unit length: (0, -2, 0) with maxDistance 10 is scaled by 5,
    // which puts the end 10 below the origin, and a hit at fraction 0.3 is reported at distance 3.
    // A direction component that is not finite shows up in the length.
    const float length = glm::length(direction);
    if (!isFinite(origin) || !std::isfinite(length) || length <= 0.0f || !(std::isfinite(maxDistance) && maxDistance > 0.0f)) {
        logPhysics("raycast: refused a ray without a finite origin, direction and distance");
        return std::nullopt;
    }
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + direction * (maxDistance / length));
    SolidRayCallback callback(from, to);
    bullet_->rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return RayHit{Body::of(*callback.m_collisionObject).id, toGlm(callback.m_hitPointWorld), toGlm(callback.m_hitNormalWorld),
                  callback.m_closestHitFraction * maxDistance};
}

}  // namespace engine
