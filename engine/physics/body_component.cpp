/*
 * Attaches the component to the PhysicsSystem while it is enabled; a null system_ means there is
 * nothing to detach or rebuild.
 */
#include "engine/physics/body_component.h"

#include "engine/core/engine.h"

namespace engine {

BodyComponent::~BodyComponent() {
    if (system_) system_->detach(attachment_);
}

void BodyComponent::onEnable() {
    system_ = engine().service<PhysicsSystem>();
    if (system_) attachment_ = system_->attach(*this);
}

void BodyComponent::onDisable() {
    if (system_) system_->detach(attachment_);
    // Comes after detach, which needs attachment_; the null system_ then keeps the destructor from
    // detaching again.
    leaveSystem();
}

void BodyComponent::leaveSystem() {
    system_ = nullptr;
    attachment_ = 0;
    body_ = {};
}

void BodyComponent::rebuildBody() {
    if (system_ && hasBody()) system_->rebuild(attachment_);
}

}  // namespace engine
