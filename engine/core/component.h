// Components: the behaviour attached to scene nodes.
//
// Lifecycle, in this order (the engine guarantees it; tests/engine/core probe it):
//   onCreate     once, when the node first becomes active in a loaded scene
//                (all components of a scene or template exist by then, none created yet)
//   onEnable     after onCreate, and again on every re-enable
//   onStart      once, before the component's first update
//   onUpdate     every tick of game time (0.01 s, engine.h), whatever the frame rate;
//                onFixedUpdate every physics step (0.02 s of game time);
//   onLateUpdate every tick after updates, tasks and animation
//   onDisable    when disabled or its node deactivated, and before onDestroy
//   onDestroy    once, at the end of the tick in which it (or its node) was destroyed,
//                only if onCreate ran
// Contact and trigger callbacks run right after the physics step that produced them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace engine {

class Engine;
class SceneNode;

struct Contact {
    SceneNode* other = nullptr;  // valid only during the callback
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

class Component : public Object {
public:
    ~Component() override = default;

    SceneNode& node() const { return *node_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    TaskHandle startTask(Task task);
    // Stops the task if it still runs and empties the handle.
    static void stopTask(TaskHandle& handle) {
        handle.stop();
        handle = {};
    }

    template <class T>
    T* getComponent() const;

    // A size fitter or layout group. The layout pass visits every node twice a tick, and this
    // spares it a type check of each of their components.
    bool takesPartInLayout() const { return takesPartInLayout_; }

protected:
    void markTakesPartInLayout() { takesPartInLayout_ = true; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onTriggerEnter(SceneNode&) {}

private:
    friend class SceneNode;
    friend class Engine;
    friend class TaskScheduler;
    friend struct ComponentEvents;
    friend struct TaskState;

    SceneNode* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool takesPartInLayout_ = false;
    // Bumped whenever the component stops being active, so tasks it started earlier end.
    std::uint32_t activationEpoch_ = 0;
};

// The engine layer's own hooks into a component's callbacks (physics glue uses these).
struct ComponentEvents {
    static void contactBegin(Component& c, const Contact& contact) { c.onContactBegin(contact); }
    static void triggerEnter(Component& c, SceneNode& other) { c.onTriggerEnter(other); }
};

}  // namespace engine

#include "engine/core/node.h"

template <class T>
T* engine::Component::getComponent() const {
    return node_->getComponent<T>();
}
