// PhysicsSystem: the PhysicsWorld of a running engine, stepped with the engine's fixed step
// and tied to scene nodes through RigidBody and TriggerVolume components.
//
//     PhysicsSystem physics(engine);            // registers itself as a service
//     node.addComponent<RigidBody>().desc = ...; // a body once the node is live
//
// Each fixed step, after the components' onFixedUpdate:
//   1. every body whose node was moved since the last step (by game code or, for kinematic
//      bodies, every move) is placed at the node's world pose;
//   2. the world steps;
//   3. dynamic bodies' poses are copied to their nodes (world pose; node scale is ignored);
//   4. each new contact is delivered to the enabled components of both nodes
//      (onContactBegin, other = the other node), and each trigger entry to both the body's
//      and the trigger's components (onTriggerEnter, other = the other node), in the order
//      the world reports them. A body destroyed, or a node gone or deactivated, by an earlier
//      callback of the same step receives nothing more.
//
// Construct it after the engine and destroy it after engine.shutdown() or before; bodies still
// attached when it dies are forgotten by their components. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Component;
class SceneNode;

// Implemented by the components that own a body, so the system can tell them it is leaving.
class PhysicsBodyOwner {
public:
    virtual void physicsSystemGone() = 0;

protected:
    ~PhysicsBodyOwner() = default;
};

class PhysicsSystem : public FixedStepSystem {
public:
    explicit PhysicsSystem(Engine& engine, const WorldSettings& settings = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    // For RigidBody and TriggerVolume: a body built from desc at the node's world pose (the
    // desc's own pose is ignored), or the null id when the desc is refused.
    BodyId attach(Component& owner, PhysicsBodyOwner& ownerHooks, BodyDesc desc);
    void detach(BodyId id);
    // Rebuilds a body with a new collider, keeping its pose, type and velocities.
    BodyId replaceCollider(BodyId id, const Collider& collider);

    void fixedStep(float dt) override;

private:
    struct Attachment {
        Handle<SceneNode> node;
        PhysicsBodyOwner* owner = nullptr;
        BodyId body;
        Pose synced;  // the node's world pose when the system last wrote or read it
    };

    Attachment* find(BodyId id);
    void pushMovedNodes();
    void pullDynamicBodies();
    void deliverEvents();
    void deliverContact(BodyId self, BodyId other);
    void deliverTrigger(BodyId self, BodyId other);
    SceneNode* liveNode(BodyId id);

    Engine& engine_;
    PhysicsWorld world_;
    // Indexed by the body's userValue; freed entries are reused.
    std::vector<Attachment> attachments_;
    std::vector<std::uint64_t> freeAttachments_;
};

}  // namespace engine
