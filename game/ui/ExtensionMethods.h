// Small helpers every controller uses: the single-instance rule, adding to a list once,
// instantiating templates with a parent and a local pose, and centring an item of a
// horizontal scroll view.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/layout_rect.h"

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

    // `go` is the node the helper is called on. It is not used: a copy's place comes from its
    // parent and pose alone, and callers keep one call shape for every form.
    static engine::SceneNode& InstantiateGameObject(engine::SceneNode& go, const engine::Template& ObjectToInstantiate,
                                                    engine::SceneNode* parentTranform);
    static engine::SceneNode& InstantiateGameObject(engine::SceneNode& go, const engine::Template& ObjectToInstantiate,
                                                    engine::SceneNode* parentTranform, const engine::Vec3& objectPosition);
    static engine::SceneNode& InstantiateGameObject(engine::SceneNode& go, const engine::Template& ObjectToInstantiate,
                                                    engine::SceneNode* parentTranform, const engine::Vec3& objectPosition,
                                                    const engine::Vec3& objectScale, const engine::Quat& objectRotation);

    // Moves the scroll content `rt` sideways so that the item (a child of the content, its
    // pivot on its left edge) sits in the middle of the viewport. The content keeps its size
    // and its vertical place: it moves, it does not stretch.
    static void centerItemInScroll(engine::LayoutRect& rt, const engine::LayoutRect& itemRectTransform,
                                   const engine::LayoutRect& viewportRectTransform);
};
