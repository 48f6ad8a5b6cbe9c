/*
 * Keeps a tree in which each node is owned by its parent's child list or by its scene's root list,
 * and reparenting moves that ownership between lists. World poses are not stored: they are
 * computed by walking up the parents, and the world setters convert back to local values. Changes
 * that may switch a node on or off compare activeInHierarchy before and after, and tell the engine
 * only when it differs. Position and rotation setters call willMove before writing, which keeps
 * the older pose for the drawn methods to blend from.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

SceneNode::SceneNode(std::string name) : name_(std::move(name)) {
    // Counts as moved in the current tick, so placing a new node in that tick stores no previous
    // pose and it is drawn where it was put, not sliding in from the origin.
    if (const Engine* e = Engine::active()) movedInTick_ = e->time().tick();
}

SceneNode::~SceneNode() {
    // Children and components go first, each marked destroyed before its destructor runs.
    for (auto& c : components_) c->markDestroyed();
    children_.clear();
    components_.clear();
}

bool SceneNode::parentChainActive() const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

bool SceneNode::activeInHierarchy() const { return scene_ && scene_->isLoaded() && parentChainActive(); }

// A detached node falls back to the running engine, so the result is null when there is none.
Engine* SceneNode::engine() const { return scene_ ? &scene_->engine() : Engine::active(); }

// Under an inactive parent only the flag changes. When the two states differ, one of them was
// active, so scene_ cannot be null below.
void SceneNode::setActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now) scene_->engine().activate(*this);
    else scene_->engine().deactivate(*this);
}

SceneNode& SceneNode::createChild(std::string name) {
    auto owned = std::make_unique<SceneNode>(std::move(name));
    SceneNode& child = *owned;
    child.parent_ = this;
    children_.push_back(std::move(owned));
    // Parent and scene must both be set before the check below, which reads them.
    child.setSceneRecursive(scene_);
    if (child.activeInHierarchy()) scene_->engine().activate(child);
    return child;
}

// Hands ownership to the caller, who must store the pointer or the node dies. scene_ keeps its old
// value until setSceneRecursive.
std::unique_ptr<SceneNode> SceneNode::release() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != siblings.end());
    std::unique_ptr<SceneNode> owned = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return owned;
}

void SceneNode::setParent(SceneNode* newParent, bool worldPositionStays) {
    if (newParent == parent_ && (newParent || scene_)) return;
    for (SceneNode* p = newParent; p; p = p->parent_) assert(p != this && "a node cannot become its own descendant");
    // The world pose must be read while the old parent is still linked.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool was = activeInHierarchy();
    Scene* target = newParent ? newParent->scene_ : scene_;
    std::unique_ptr<SceneNode> owned = release();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        target->roots_.push_back(std::move(owned));
    }
    setSceneRecursive(target);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Per axis: a world scale of 2 under a parent scale of 4 becomes a local 0.5.
        localScale_ = worldScale / parentScale;
    }
    // The last pose was under another parent: a way between the two would cross the scene.
    snapDrawnPose();
    bool now = activeInHierarchy();
    if (was != now && target) {
        if (now) target->engine().activate(*this);
        else target->engine().deactivate(*this);
    }
}

std::size_t SceneNode::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneNode::setSiblingIndex(std::size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    std::size_t from = siblingIndex();
    // The limit suits the list after the erase: of four siblings, index 9 becomes 3, the end of
    // the three that are left.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<SceneNode> owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

// Takes the first child matching each name and does not go back to a later one of the same name.
// An empty path gives null, not this node.
SceneNode* SceneNode::find(std::string_view path) const {
    const SceneNode* node = this;
    while (!path.empty() && node) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const SceneNode* next = nullptr;
        for (const auto& c : node->children_)
            if (c->name_ == head) {
                next = c.get();
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneNode*>(node == this ? nullptr : node);
}

SceneNode* SceneNode::findInDescendants(std::string_view name) {
    if (name_ == name) return this;
    for (const auto& c : children_)
        if (SceneNode* found = c->findInDescendants(name)) return found;
    return nullptr;
}

bool SceneNode::isDescendantOf(const SceneNode& ancestor) const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

std::string SceneNode::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

// Only the first change in a tick stores the pose; a second would overwrite it with a half-made
// one. The span is capped before the cast, so a long rest neither wraps the small integer nor
// stretches the blend.
void SceneNode::willMove() {
    const Engine* e = engine();
    const std::uint64_t tick = e ? e->time().tick() : 0;
    if (tick == movedInTick_) return;
    drawnSpan_ = static_cast<std::uint8_t>(std::min<std::uint64_t>(tick - movedInTick_, GameTime::kTicksPerFixedStep));
    movedInTick_ = tick;
    previousPosition_ = localPosition_;
    previousRotation_ = localRotation_;
    previousScale_ = localScale_;
}

// With a span of 2 and a move in tick 10, interpolation 0.5 gives 0.25 in tick 10 and 0.75 in tick
// 11; from tick 12 on it is 1.
float SceneNode::drawnFraction(float interpolation) const {
    if (drawnSpan_ == 0) return 1.0f;
    const Engine* e = engine();
    const std::uint64_t tick = e ? e->time().tick() : movedInTick_;
    if (tick < movedInTick_ || tick - movedInTick_ >= drawnSpan_) return 1.0f;
    return std::min(1.0f, (static_cast<float>(tick - movedInTick_) + interpolation) / drawnSpan_);
}

// Each level blends its own local pose by its own fraction, so a resting child still follows a
// moving parent smoothly.
Mat4 SceneNode::drawnLocalToWorld(float interpolation) const {
    const float f = drawnFraction(interpolation);
    Mat4 m = glm::translate(Mat4(1.0f), lerpUnclamped(previousPosition_, localPosition_, f));
    m *= glm::mat4_cast(f >= 1.0f ? localRotation_ : glm::slerp(previousRotation_, localRotation_, f));
    m = glm::scale(m, lerpUnclamped(previousScale_, localScale_, f));
    return parent_ ? parent_->drawnLocalToWorld(interpolation) * m : m;
}

Quat SceneNode::drawnRotation(float interpolation) const {
    const float f = drawnFraction(interpolation);
    const Quat local = f >= 1.0f ? localRotation_ : glm::slerp(previousRotation_, localRotation_, f);
    return parent_ ? parent_->drawnRotation(interpolation) * local : local;
}

void SceneNode::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

// The node is linked and the component stored before activation; on an inactive node the component
// just waits.
void SceneNode::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.node_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy()) scene_->engine().activate(*this);
}

Mat4 SceneNode::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 SceneNode::localToWorld() const { return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix(); }

// Only the parent's matrix matters, as a node's own rotation and scale do not shift its origin.
Vec3 SceneNode::position() const { return parent_ ? Vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_; }

void SceneNode::setPosition(const Vec3& world) {
    willMove();
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(world, 1.0f)) : world;
}

Quat SceneNode::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void SceneNode::setRotation(const Quat& world) {
    willMove();
    // Undoes the parent's rotation, so that parent times local gives the world rotation again.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

Vec3 SceneNode::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

}  // namespace engine
