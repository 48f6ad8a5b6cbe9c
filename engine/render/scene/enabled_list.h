// The enabled components of one kind, in the order they were enabled, for the renderer and
// for game code that asks for "the" camera or light. Components join in onEnable and leave
// in onDisable and in their destructor, so the list never holds a dead pointer. Several
// engines may exist at once (tests); queries name the engine they mean. Main thread only.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace engine {

template <class T>
class EnabledList {
public:
    static void add(T* item) { items().push_back(item); }
    static void remove(T* item) { std::erase(items(), item); }

    // The first enabled item of that engine, or null.
    static T* firstOf(const Engine& engine) {
        for (T* item : items())
            if (item->node().engine() == &engine) return item;
        return nullptr;
    }
    // Calls f(T&) for every enabled item of that engine; f must not enable or disable any.
    template <class F>
    static void forEachOf(const Engine& engine, F&& f) {
        for (T* item : items())
            if (item->node().engine() == &engine) f(*item);
    }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
