// Scene nodes: a named, tagged transform in a parent-child hierarchy, carrying components.
// Nodes are owned by their parent (or their scene, for roots); hold them across frames only
// through Handle<SceneNode>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class Engine;
class Scene;

class SceneNode : public Object {
public:
    explicit SceneNode(std::string name);
    ~SceneNode() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and part of a loaded scene.
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- hierarchy ---------------------------------------------------------------------------
    SceneNode* parent() const { return parent_; }
    // True when `ancestor` is this node or one of its parents, grandparents and so on.
    bool isDescendantOf(const SceneNode& ancestor) const;
    std::size_t childCount() const { return children_.size(); }
    SceneNode& child(std::size_t index) const { return *children_[index]; }
    SceneNode& createChild(std::string name);
    // Moves this node under newParent (null: the root of its scene). With worldPositionStays
    // the world pose is kept, otherwise the local pose is.
    void setParent(SceneNode* newParent, bool worldPositionStays = false);
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    // A direct child by name, or a path of names separated by '/'.
    SceneNode* find(std::string_view path) const;
    // This node or the first descendant (depth first) with that name.
    SceneNode* findInDescendants(std::string_view name);
    Scene* scene() const { return scene_; }
    Engine* engine() const;
    std::string path() const;

    // --- transform (left-handed, +Y up) -------------------------------------------------------
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        willMove();
        localPosition_ = p;
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        willMove();
        localRotation_ = q;
    }
    Vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(eulerDegrees(degrees)); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        willMove();
        localScale_ = s;
    }

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 lossyScale() const;
    // The pose drawn in a frame `interpolation` ticks past the last one (GameTime::interpolation):
    // between a moving node's last two poses, so that motion in ticks draws smoothly at any
    // frame rate. A node that moves every second tick (a physics body) is spread over both.
    Mat4 drawnLocalToWorld(float interpolation) const;
    Quat drawnRotation(float interpolation) const;
    // The next frame draws the pose as it is, with no way from the last one (a jump).
    void snapDrawnPose() { drawnSpan_ = 0; }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    // --- components ---------------------------------------------------------------------------
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (const auto& n : children_)
            if (T* t = n->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& n : children_) n->getComponentsInChildren(out);
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_[index]; }

private:
    friend class Engine;
    friend class Scene;

    void attach(std::unique_ptr<Component> component);
    // Keeps the pose of the last tick before the first change in a tick, for the drawing.
    void willMove();
    // How far from the previous pose to the current one the drawing is (0 to 1).
    float drawnFraction(float interpolation) const;
    std::unique_ptr<SceneNode> release();
    void setSceneRecursive(Scene* scene);
    bool parentChainActive() const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    SceneNode* parent_ = nullptr;
    Scene* scene_ = nullptr;  // null while detached, e.g. a template being built
    std::vector<std::unique_ptr<SceneNode>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kIdentityRotation;
    Vec3 localScale_{1.0f};
    Vec3 previousPosition_{0.0f};
    Quat previousRotation_ = kIdentityRotation;
    Vec3 previousScale_{1.0f};
    std::uint64_t movedInTick_ = 0;  // the tick of the last change of pose
    std::uint8_t drawnSpan_ = 0;     // ticks between the last two changes, at most 2; 0: draw as it is
};

}  // namespace engine

// Component must be complete for the templates above; component.h includes this file too.
#include "engine/core/component.h"
