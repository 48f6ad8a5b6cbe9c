// Multicast events: listeners run in the order they joined. A raise works on the list as it
// stood when the raise began (copy-on-write, so raising allocates nothing), which makes joining
// and leaving from inside a listener safe; a nested raise runs to completion before the outer
// one continues. A listener bound to an owner is skipped once that owner is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId add(Callback callback) { return add(Handle<Object>(), std::move(callback), false); }
    ListenerId add(const Object* owner, Callback callback) {
        return add(Handle<Object>(const_cast<Object*>(owner)), std::move(callback), true);
    }

    // Removing an unknown id does nothing, so a listener may leave twice.
    void remove(ListenerId id) {
        auto next = std::make_shared<List>();
        next->reserve(listeners_->size());
        for (const Entry& e : *listeners_)
            if (e.id != id) next->push_back(e);
        listeners_ = std::move(next);
    }

    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = listeners_;
        for (const Entry& e : *snapshot) {
            if (e.bound && !e.owner) continue;
            (*e.callback)(args...);
        }
    }

    bool hasListeners() const { return !listeners_->empty(); }
    std::size_t listenerCount() const { return listeners_->size(); }
    void clear() { listeners_ = std::make_shared<List>(); }

private:
    struct Entry {
        ListenerId id;
        Handle<Object> owner;
        bool bound;
        std::shared_ptr<const Callback> callback;
    };
    using List = std::vector<Entry>;

    ListenerId add(Handle<Object> owner, Callback callback, bool bound) {
        auto next = std::make_shared<List>(*listeners_);
        ListenerId id = ++lastId_;
        next->push_back(Entry{id, std::move(owner), bound, std::make_shared<const Callback>(std::move(callback))});
        listeners_ = std::move(next);
        return id;
    }

    std::shared_ptr<const List> listeners_ = std::make_shared<List>();
    ListenerId lastId_ = 0;
};

}  // namespace engine
