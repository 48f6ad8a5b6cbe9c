/*
 * Creates, finds and counts the nodes under a scene's roots, which the scene owns. Lookups match
 * the first path segment here and leave the rest to that root.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
Scene::~Scene() = default;

SceneNode& Scene::createNode(std::string name) {
    roots_.push_back(std::make_unique<SceneNode>(std::move(name)));
    SceneNode& node = *roots_.back();
    node.scene_ = this;
    // False until the scene is loaded, so nodes built earlier are not activated here.
    if (node.activeInHierarchy()) engine_.activate(node);
    return node;
}

SceneNode* Scene::find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a miss below one moves on to the next.
        if (SceneNode* n = r->find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

namespace {
std::size_t countNodes(const SceneNode& n) {
    std::size_t total = 1;
    for (std::size_t i = 0; i < n.childCount(); ++i) total += countNodes(n.child(i));
    return total;
}
}  // namespace

std::size_t Scene::nodeCount() const {
    std::size_t total = 0;
    for (const auto& r : roots_) total += countNodes(*r);
    return total;
}

}  // namespace engine
