// Small helpers every controller uses: the single-instance rule, adding to a list once, and
// instantiating templates with a parent and a local pose.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"

struct ExtensionMethods {
    // The first live component of a class becomes its `instance` and survives scene loads; a
    // later one loses its whole node at the end of the frame. A destroyed instance leaves the
    // slot free. The caller's remaining creation steps run either way.
    template <class T>
    static void makeSingleton(T* mb, engine::Handle<T>& instance, engine::SceneNode& go) {
        if (instance) {
            go.engine()->destroy(go);
            return;
        }
        instance = mb;
        go.engine()->keepAcrossLoads(go);
    }

    template <class T>
    static void CheckAndAdd(std::vector<T>& list, const T& item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }

    // `go` is the node the helper is called on; like the original helpers, it is not used.
    static engine::SceneNode& InstantiateGameObject(engine::SceneNode& go, const engine::Template& ObjectToInstantiate,
                                                    engine::SceneNode* parentTranform);
    static engine::SceneNode& InstantiateGameObject(engine::SceneNode& go, const engine::Template& ObjectToInstantiate,
                                                    engine::SceneNode* parentTranform, const engine::Vec3& objectPosition);
    static engine::SceneNode& InstantiateGameObject(engine::SceneNode& go, const engine::Template& ObjectToInstantiate,
                                                    engine::SceneNode* parentTranform, const engine::Vec3& objectPosition,
                                                    const engine::Vec3& objectScale, const engine::Quat& objectRotation);
};
