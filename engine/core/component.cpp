/*
 * Connects a component to the engine through its node, for switching it on and off and for
 * starting tasks.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

Engine& Component::engine() const { return *node_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Under an inactive node only the flag changes; the engine is not called.
    if (!node_->activeInHierarchy()) return;
    if (enabled) engine().enableComponent(*this);
    else engine().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && enableCalled_ && !destroyPending_; }

TaskHandle Component::startTask(Task task) { return engine().tasks().start(this, std::move(task), engine().time()); }

}  // namespace engine
