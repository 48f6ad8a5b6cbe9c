// PhysicsSystem: the PhysicsWorld of a running engine, stepped with the engine's fixed step
// and tied to scene nodes through body components (RigidBody, TriggerVolume).
//
//     PhysicsSystem physics(engine);              // registers itself as a service
//     node.addComponent<RigidBody>().desc = ...;  // a body from the next step on
//
// Each fixed step, after the components' onFixedUpdate:
//   1. bodies of components enabled since the last step are built at their node's world pose
//      then (templates are placed after they go live, so the pose at enable is not final);
//   2. every body whose node has moved since the last step is placed at the node's world
//      pose: kinematic bodies travel there during the step, others are teleported;
//   3. the world steps;
//   4. dynamic bodies' poses are copied to their nodes (world pose; node scale is ignored);
//   5. each new contact is delivered to the enabled components of both nodes
//      (onContactBegin, other = the other node), and each trigger entry first to the entering
//      node's components, then to the trigger's (onTriggerEnter, other = the other node), in
//      the order the world reports them. Once a body is gone, or its node destroyed or
//      deactivated, by an earlier callback of the same step, it receives nothing more.
//
// Destroy it after engine.shutdown() or before; components still attached when it dies lose
// their bodies and stay inert. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace engine {

class SceneNode;
class BodyComponent;

class PhysicsSystem : public FixedStepSystem {
public:
    using AttachmentId = std::uint32_t;  // 0: none

    explicit PhysicsSystem(Engine& engine, const WorldSettings& settings = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    // For body components: the body is built from the owner's description at the next step.
    AttachmentId attach(BodyComponent& owner);
    void detach(AttachmentId id);
    // Builds the body again at once, at its node's pose (a new collider); null when refused.
    BodyId rebuild(AttachmentId id);

    void fixedStep(float dt) override;

private:
    struct Attachment {
        BodyComponent* owner = nullptr;  // null: free slot
        Handle<SceneNode> node;
        BodyId body;  // null until built
        Pose synced;  // the node's world pose when the system last wrote or read it
    };

    Attachment* find(AttachmentId id);
    void build(Attachment& a, std::uint32_t index);
    void buildPendingBodies();
    void pushMovedNodes();
    void pullDynamicBodies();
    void deliverEvents();
    template <class Call>
    void deliver(BodyId self, BodyId other, Call call);
    SceneNode* liveNode(BodyId id);

    Engine& engine_;
    PhysicsWorld world_;
    // Slot i holds AttachmentId i + 1; a body's userValue is its slot. Freed slots are reused.
    std::vector<Attachment> attachments_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pending_;  // slots to build, in the order they were attached
    std::vector<std::uint32_t> due_;      // reused scratch: the slots being built
};

}  // namespace engine
