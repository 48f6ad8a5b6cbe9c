/*
 * Ties scene nodes to bodies in a PhysicsWorld through a table of attachments. Two links hold it
 * together: a body's userValue leads from an event back to its slot, and synced records the pose
 * on which node and body last agreed, so that pushMovedNodes can tell a move made elsewhere from
 * one that pullDynamicBodies wrote. Bodies are made in fixedStep, or at once by rebuild. Slots
 * left by detach are reused, so lookups check the owner or the body id first.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/body_component.h"

namespace engine {
namespace {

Pose worldPoseOf(const SceneNode& node) { return {node.position(), node.rotation()}; }

// Exact equality is enough: synced holds what worldPoseOf returned before, so an untouched node
// gives the same numbers, while a tolerance would swallow slow movement.
bool samePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine, const WorldSettings& settings) : engine_(engine), world_(settings) {
    engine_.setService<PhysicsSystem>(this);
    engine_.addFixedStepSystem(this);
}

PhysicsSystem::~PhysicsSystem() {
    // Owners are told while the attachments and the world still exist; the members are destroyed
    // after this body has run.
    for (Attachment& a : attachments_)
        if (a.owner) a.owner->leaveSystem();
    engine_.removeFixedStepSystem(this);
    if (engine_.service<PhysicsSystem>() == this) engine_.setService<PhysicsSystem>(nullptr);
}

// ---- Attachments ------------------------------------------------------------------------------

PhysicsSystem::AttachmentId PhysicsSystem::attach(BodyComponent& owner) {
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(attachments_.size());
        attachments_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    attachments_[slot] = Attachment{&owner, Handle<SceneNode>(&owner.node()), {}, {}};
    pending_.push_back(slot);
    return slot + 1;
}

// Works whether or not the body was built, since destroyBody ignores a null id. The slot also
// leaves the queue; otherwise a component that reused it before the next step would inherit the
// old place in the build order.
void PhysicsSystem::detach(AttachmentId id) {
    Attachment* a = find(id);
    if (!a) return;
    world_.destroyBody(a->body);
    *a = Attachment{};
    const std::uint32_t slot = id - 1;
    pending_.erase(std::remove(pending_.begin(), pending_.end(), slot), pending_.end());
    freeSlots_.push_back(slot);
}

BodyId PhysicsSystem::rebuild(AttachmentId id) {
    Attachment* a = find(id);
    // An attachment without a body is left alone; if it is still queued, the next step builds it
    // from the description it has then.
    if (!a || a->body.isNull()) return {};
    world_.destroyBody(a->body);
    build(*a, id - 1);
    return a->body;
}

PhysicsSystem::Attachment* PhysicsSystem::find(AttachmentId id) {
    if (id == 0 || id > attachments_.size()) return nullptr;
    Attachment& a = attachments_[id - 1];
    return a.owner ? &a : nullptr;
}

void PhysicsSystem::build(Attachment& a, std::uint32_t slot) {
    const Pose pose = worldPoseOf(a.owner->node());
    BodyDesc desc = a.owner->describe();
    desc.position = pose.position;
    desc.rotation = pose.rotation;
    desc.userValue = slot;
    a.body = world_.createBody(desc);  // a refused desc has logged why; the owner stays bodiless
    a.synced = pose;
    a.owner->body_ = a.body;
}

SceneNode* PhysicsSystem::liveNode(BodyId id) {
    // contains comes first because userValue answers 0 for a stale id, and 0 is a real slot.
    if (!world_.contains(id)) return nullptr;
    const Attachment& a = attachments_[world_.userValue(id)];
    SceneNode* node = a.body == id ? a.node.get() : nullptr;
    return node && node->activeInHierarchy() ? node : nullptr;
}

// ---- Stepping ---------------------------------------------------------------------------------

void PhysicsSystem::fixedStep(float dt) {
    buildPendingBodies();
    pushMovedNodes();
    world_.step(dt);
    pullDynamicBodies();
    // Runs last, so callbacks see nodes at this step's poses; a node they move is pushed to its
    // body in the next step.
    deliverEvents();
}

void PhysicsSystem::buildPendingBodies() {
    // Building may queue more bodies, so the due list is taken out first; the two lists trade
    // places and keep their room.
    due_.clear();
    due_.swap(pending_);
    for (std::uint32_t slot : due_) {
        Attachment& a = attachments_[slot];
        if (a.owner && a.body.isNull()) build(a, slot);
    }
}

void PhysicsSystem::pushMovedNodes() {
    for (Attachment& a : attachments_) {
        const SceneNode* node = a.body.isNull() ? nullptr : a.node.get();
        if (!node) continue;
        const Pose pose = worldPoseOf(*node);
        if (samePose(pose, a.synced)) continue;
        world_.setPose(a.body, pose);
        a.synced = pose;
    }
}

void PhysicsSystem::pullDynamicBodies() {
    for (Attachment& a : attachments_) {
        SceneNode* node = a.body.isNull() ? nullptr : a.node.get();
        // Static and kinematic bodies follow their nodes, so their poses are not copied back.
        if (!node || world_.bodyType(a.body) != BodyType::Dynamic) continue;
        const Pose pose = world_.pose(a.body);
        node->setPosition(pose.position);
        node->setRotation(pose.rotation);
        // What the node reads back through its parent, so that an unmoved node compares equal.
        a.synced = worldPoseOf(*node);
    }
}

void PhysicsSystem::deliverEvents() {
    const auto contact = [](Component& c, SceneNode& other) { ComponentEvents::contactBegin(c, Contact{&other}); };
    const auto trigger = [](Component& c, SceneNode& other) { ComponentEvents::triggerEnter(c, other); };
    // The loop reads a view of the world's own event list: destroying bodies from a callback
    // leaves that list alone, but stepping the world there would clear it.
    for (const PhysicsEvent& e : world_.events()) {
        switch (e.type) {
        case PhysicsEventType::ContactBegin:
            deliver(e.first, e.second, contact);
            deliver(e.second, e.first, contact);
            break;
        case PhysicsEventType::TriggerEnter:  // first is the trigger
            deliver(e.second, e.first, trigger);
            deliver(e.first, e.second, trigger);
            break;
        case PhysicsEventType::ContactEnd:
        case PhysicsEventType::TriggerExit:
            break;
        }
    }
}

// Checks both ends again before every call: a callback may remove bodies or deactivate nodes.
template <class Call>
void PhysicsSystem::deliver(BodyId self, BodyId other, Call call) {
    SceneNode* node = liveNode(self);
    if (!node) return;
    const std::size_t count = node->componentCount();  // components added by a callback wait
    for (std::size_t i = 0; i < count; ++i) {
        SceneNode* otherNode = liveNode(other);
        if (liveNode(self) != node || !otherNode) return;
        Component& c = node->component(i);
        if (c.isActiveAndEnabled()) call(c, *otherNode);
    }
}

}  // namespace engine
