// Object identity shared by scene nodes and components, and the non-owning Handle that
// every reference held across frames must use: a Handle turns empty the moment its target is
// destroyed, so a stale reference can be tested, never dereferenced.
#pragma once

#include <memory>

#include "engine/core/assert.h"

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<Life>(Life{this})) {}
    virtual ~Object() { life_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

protected:
    // Called by the owner right before deletion, so holders see the object as gone even
    // while derived destructors still run.
    void markDestroyed() { life_->target = nullptr; }

private:
    struct Life {
        Object* target;
    };
    std::shared_ptr<Life> life_;

    template <class T>
    friend class Handle;
    friend class Engine;
    friend class SceneNode;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : life_(target ? static_cast<const Object*>(target)->life_ : nullptr) {}
    template <class U>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return life_ && life_->target ? static_cast<T*>(life_->target) : nullptr; }
    // Only on a handle known to hold its target: an empty one is reported (engine/core/assert.h).
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { life_.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    T* checked() const {
        T* target = get();
        ENGINE_ASSERT(target, "an empty Handle dereferenced: its target was destroyed or never set");
        return target;
    }

    std::shared_ptr<Object::Life> life_;
};

}  // namespace engine
