// PhysicsWorld: rigid bodies on Bullet, stepped at a fixed rate by the caller.
//
//   Bodies     createBody / destroyBody, referred to by BodyId (stale ids are refused)
//   Motion     type, pose, sleeping, velocities, continuous forces, frozen axes
//   Material   friction and bounciness per body
//   Stepping   step(dt), then events(): contacts and triggers of that step, in a fixed order
//   Queries    raycast
//
// Same calls with the same values give bit-identical results on every run: substeps are fixed,
// nothing reads a clock and bodies are visited in slot order.
//
// Every call that names a body with a null or stale id logs a "PHYSICS: " line and does
// nothing; getters then return a neutral value (zero, identity, None). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/body_desc.h"
#include "engine/physics/body_id.h"
#include "engine/physics/physics_event.h"

namespace engine {

class BulletWorld;
class ContactTracker;
struct Body;

struct WorldSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Each step runs as this many equal substeps, so that a thin item falling fast sinks at
    // most a little into what it lands on.
    int substepCount = 8;
    // Per substep; a hard landing on a loose stack needs about 20 to stop without a kick.
    int solverIterations = 20;
};

// The pose of the body's own frame (not of its collider's centre).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct RayHit {
    BodyId body;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- Bodies -------------------------------------------------------------------------------

    // Returns the null id (and logs why) when the desc cannot make a body: a mass that is not
    // positive, negative drag or friction, bounciness outside 0..1, a degenerate collider.
    BodyId createBody(const BodyDesc& desc);
    // The null id is ignored. The body's pending contacts end without events.
    void destroyBody(BodyId id);
    bool contains(BodyId id) const;
    std::size_t bodyCount() const;
    std::uint64_t userValue(BodyId id) const;

    // ---- Motion -------------------------------------------------------------------------------

    BodyType bodyType(BodyId id) const;
    // A body that turns dynamic starts at rest where it is. Kinematic and static bodies do not
    // touch each other, so such contacts end when a body turns kinematic.
    void setBodyType(BodyId id, BodyType type);

    // Kinematic bodies travel to the pose during the next step, pushing and carrying the
    // dynamic bodies in their way; pose() reads the old pose until then. Other bodies are
    // placed there at once, keeping their velocity.
    Pose pose(BodyId id) const;
    void setPose(BodyId id, const Pose& pose);

    // A sleeping body is skipped by the solver until something wakes it; its contacts stay as
    // they were. Dynamic bodies sleep after about 2 s nearly at rest, together with every
    // dynamic body they touch, and wake when an awake dynamic or kinematic body touches them
    // or their motion, pose, freeze or material is set. Kinematic bodies sleep after a whole
    // step without a move, so that what rests on a still one can sleep too; a new pose (or
    // type, freeze or material) wakes one for the coming step, and while awake it keeps the
    // bodies it touches awake.
    bool isSleeping(BodyId id) const;

    // World-space units per second and radians per second. Ignored for bodies that are not
    // dynamic (a kinematic body's velocity comes from its moves).
    glm::vec3 velocity(BodyId id) const;
    void setVelocity(BodyId id, const glm::vec3& velocity);
    glm::vec3 angularVelocity(BodyId id) const;
    void setAngularVelocity(BodyId id, const glm::vec3& angularVelocity);

    // Pushes the body's centre of mass with this force (newtons) during the next step only;
    // call it every step for a steady push. Forces added before one step sum up.
    void addForce(BodyId id, const glm::vec3& force);

    Freeze freeze(BodyId id) const;
    // Zeroes the velocity along the newly frozen axes; frozen axes then ignore every push.
    void setFreeze(BodyId id, Freeze freeze);

    // ---- Material -----------------------------------------------------------------------------

    PhysicsMaterial material(BodyId id) const;
    // Affects this body only. Values out of range are refused with a log line.
    void setMaterial(BodyId id, const PhysicsMaterial& material);
    void setStaticFriction(BodyId id, float staticFriction);

    // ---- Stepping -----------------------------------------------------------------------------

    // Advances by dt seconds (the fixed step). Forces added since the last step apply through it.
    void step(float dt);
    // The contact and trigger changes of the last step, substep by substep, and within a
    // substep sorted by type, then ids. A pair that touches and parts within one step reports
    // both. The span is valid until the next step; bodies in it may since have been destroyed.
    std::span<const PhysicsEvent> events() const;

    // Builds Bullet's side again, the still bodies first, each in the order it was made, and hands
    // out free ids lowest first: nothing earlier bodies left in Bullet (its broadphase tree and
    // pairs, the order of its lists) steers what happens next. Nothing moves. A round starts
    // here, so that its replay plays the same in a world that saw nothing before it.
    void startAfresh();

    // ---- Queries ------------------------------------------------------------------------------

    // The nearest solid body (triggers are skipped) along the ray within maxDistance; the
    // direction need not be of unit length.
    std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;

private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<Body> body;
    };

    Body* find(BodyId id, const char* caller) const;
    void addToBullet(Body& body);
    void mapDrag(float stepSeconds);

    WorldSettings settings_;
    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t bodiesMade_ = 0;
    std::vector<PhysicsEvent> events_;
    float dragStepSeconds_ = 0.0f;  // the step the bodies' Bullet damping was mapped for
};

}  // namespace engine
