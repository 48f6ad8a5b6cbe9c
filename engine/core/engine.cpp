/*
 * Runs a game's scenes and components in fixed ticks. runFrame turns elapsed time into whole
 * ticks, and runTick takes the shared components_ list through starts, fixed updates, updates and
 * late updates. Nodes enter through loadScene or instantiate, and activate creates and enables
 * their components and queues their starts. Destruction goes the other way in two stages: destroy
 * only marks and queues, and flushDestroyed later runs the callbacks and frees the memory. Queues
 * are held as handles, so an object that died in the meantime reads as null and is skipped.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace engine {
namespace {
Engine* g_active = nullptr;

// Fraction of the load a scene reports per frame while it "loads": gives a loading panel a
// few frames of visible progress before activation, identical on every machine.
constexpr float kLoadProgressPerFrame = 0.3f;
constexpr float kHeldProgress = 0.9f;

template <class F>
void forEachNode(SceneNode& node, F&& f) {
    f(node);
    for (std::size_t i = 0; i < node.childCount(); ++i) forEachNode(node.child(i), f);
}
}  // namespace

// The engine makes itself active before it creates its scenes, and remembers the one it displaced.
// active_ starts as a nameless, empty scene, so it can be dereferenced before the first load.
Engine::Engine(EngineOptions options) : random_(options.seed), dataFolder_(std::move(options.dataFolder)), previous_(g_active) {
    log_.setEcho(options.echoLog);
    g_active = this;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    persistent_->loaded_ = true;
    active_ = std::make_unique<Scene>(*this, "");
    active_->loaded_ = true;
}

Engine::~Engine() {
    shutdown();
    g_active = previous_;
}

void Engine::shutdown() {
    pendingLoad_.reset();
    unloadAllBut(nullptr);
    // destroy() only queues, so the root list does not change while it is walked; flushDestroyed
    // below does the removal.
    for (auto& r : persistent_->roots_) destroy(*r);
    flushDestroyed();
}

Engine* Engine::active() { return g_active; }

// --- scenes ---------------------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneRecipe recipe) { recipes_[std::move(name)] = std::move(recipe); }

// at() throws for an unknown name, so callers check hasScene first. While the recipe runs, active_
// still points to the scene being replaced.
std::unique_ptr<Scene> Engine::build(const std::string& name) {
    auto scene = std::make_unique<Scene>(*this, name);
    recipes_.at(name)(*scene);
    return scene;
}

Scene& Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log_.write("<color=red>SCENE: no scene named " + name + "</color>");
        return *active_;
    }
    // Null matches no scene, so the active scene's roots are queued; the flush then finishes their
    // teardown callbacks before the new recipe runs. Persistent nodes are not touched.
    unloadAllBut(nullptr);
    flushDestroyed();
    active_ = build(name);
    active_->loaded_ = true;
    // Roots may move to the persistent scene while they are created: walk a snapshot.
    std::vector<Handle<SceneNode>> roots(active_->roots_.size());
    // Handles cover roots that die during the walk. Roots added meanwhile by instantiate are not
    // in the snapshot, and need not be, because instantiate activates them itself.
    for (std::size_t i = 0; i < roots.size(); ++i) roots[i] = active_->roots_[i].get();
    for (auto& root : roots)
        if (root && root->activeSelf()) activate(*root);
    return *active_;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
    if (!hasScene(name)) {
        log_.write("<color=red>SCENE: no scene named " + name + "</color>");
        return nullptr;
    }
    // A second request before activation replaces the first, whose operation then never becomes
    // done.
    pendingLoad_ = std::make_shared<AsyncOperation>();
    pendingLoad_->sceneName_ = name;
    return pendingLoad_;
}

std::string Engine::activeSceneName() const { return active_->name(); }

void Engine::keepAcrossLoads(SceneNode& node) {
    SceneNode* root = &node;
    while (root->parent()) root = root->parent();
    // Beyond skipping needless work, this ensures the two root lists below are different vectors;
    // otherwise push_back could invalidate the iterator.
    if (root->scene_ == persistent_.get() || !root->scene_) return;
    auto& roots = root->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [root](const auto& p) { return p.get() == root; });
    // Ownership moves first and leaves a null entry behind, so the erase that follows deletes no
    // node.
    persistent_->roots_.push_back(std::move(*it));
    roots.erase(it);
    root->setSceneRecursive(persistent_.get());
}

void Engine::unloadAllBut(Scene* keep) {
    if (active_.get() == keep) return;
    for (auto& r : active_->roots_) destroy(*r);
}

void Engine::activatePendingScene() {
    if (!pendingLoad_) return;
    AsyncOperation& op = *pendingLoad_;
    if (op.progress_ < kHeldProgress) {
        op.progress_ = std::min(kHeldProgress, op.progress_ + kLoadProgressPerFrame);
        return;
    }
    if (!op.allowSceneActivation) return;
    // Moving the pointer out clears pendingLoad_ before any callback of the new scene runs, so a
    // load requested from there is kept for a later tick. The local copy keeps op valid until the
    // end.
    std::shared_ptr<AsyncOperation> keepAlive = std::move(pendingLoad_);
    loadScene(op.sceneName_);
    op.progress_ = 1.0f;
    op.done_ = true;
}

SceneNode& Engine::instantiate(const Template& recipe, SceneNode* parent) {
    auto owned = std::make_unique<SceneNode>(recipe.name);
    SceneNode& node = *owned;
    // The recipe fills the node while it has no parent or scene; activation waits until the tree
    // is attached. The node reference survives the moves below because only the owning pointer
    // moves.
    if (recipe.build) recipe.build(node);
    if (parent) {
        node.parent_ = parent;
        parent->children_.push_back(std::move(owned));
        node.setSceneRecursive(parent->scene_);
    } else {
        active_->roots_.push_back(std::move(owned));
        node.setSceneRecursive(active_.get());
    }
    if (node.activeInHierarchy()) activate(node);
    return node;
}

void Engine::destroy(SceneNode& node) {
    // The flag keeps a node from being queued twice. Until the flush the node stays in its tree
    // and can still be reached.
    if (node.destroyPending_) return;
    node.destroyPending_ = true;
    destroyNodes_.emplace_back(&node);
}

void Engine::destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(&component);
}

std::size_t Engine::liveNodeCount() const { return active_->nodeCount() + persistent_->nodeCount(); }

SceneNode* Engine::findNode(std::string_view name) const {
    for (Scene* s : {active_.get(), persistent_.get()})
        for (auto& r : s->roots_)
            if (SceneNode* n = r->findInDescendants(name)) return n;
    return nullptr;
}

SceneNode* Engine::findWithTag(std::string_view tag) const {
    SceneNode* found = nullptr;
    for (Scene* s : {active_.get(), persistent_.get()})
        for (auto& r : s->roots_)
            forEachNode(*r, [&](SceneNode& n) {
                // The walk does not stop at a match, so the test on found is what keeps the first
                // one: parents before children, active scene before persistent.
                if (!found && n.compareTag(tag) && n.activeInHierarchy()) found = &n;
            });
    return found;
}

// --- lifecycle ------------------------------------------------------------------------------

void Engine::activate(SceneNode& node) {
    if (!node.activeInHierarchy() || node.destroyPending_) return;
    // Index loops: a callback may add components or children, which activate themselves.
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& c = *node.components_[i];
        if (!c.created_) {
            // Set before the callback so that a nested activate cannot create the component twice.
            // Each component is created and enabled before the next one is created.
            c.created_ = true;
            components_.push_back(&c);
            c.onCreate();
            // onCreate may have switched the node off. The remaining components are then left
            // uncreated until the node is activated again.
            if (!node.activeInHierarchy()) return;
        }
        if (c.enabled_ && !c.enableCalled_) enableComponent(c);
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i)
        if (node.children_[i]->activeSelf()) activate(*node.children_[i]);
}

void Engine::deactivate(SceneNode& node) {
    for (std::size_t i = 0; i < node.components_.size(); ++i) disableComponent(*node.components_[i]);
    for (std::size_t i = 0; i < node.children_.size(); ++i) deactivate(*node.children_[i]);
}

void Engine::enableComponent(Component& c) {
    if (c.enableCalled_ || !c.created_ || c.destroyPending_) return;
    c.enableCalled_ = true;
    // Disabling and re-enabling before the first start queues the component twice; runStarts drops
    // the repeat by checking started_.
    if (!c.started_) pendingStarts_.emplace_back(&c);
    c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    ++c.activationEpoch_;
    c.onDisable();
}

void Engine::runStarts() {
    // Repeats until the queue is empty, so a component enabled by another's onStart starts in the
    // same tick. One that is disabled by now is dropped here and queued again when it is next
    // enabled.
    while (!pendingStarts_.empty()) {
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStarts_);
        for (auto& h : batch) {
            Component* c = h.get();
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->onStart();
        }
    }
}

void Engine::teardown(Component& c) {
    disableComponent(c);
    if (c.created_) {
        c.onDestroy();
        auto it = std::find(components_.begin(), components_.end(), &c);
        // The slot is nulled rather than erased, so index loops over components_ neither skip nor
        // repeat an entry; flushDestroyed compacts the list later.
        if (it != components_.end()) *it = nullptr;
    }
    c.markDestroyed();
}

void Engine::teardown(SceneNode& node) {
    // Children go before their parent's components, so a parent's onDestroy runs after those of
    // its whole subtree.
    for (std::size_t i = 0; i < node.children_.size(); ++i) teardown(*node.children_[i]);
    for (std::size_t i = 0; i < node.components_.size(); ++i) teardown(*node.components_[i]);
    node.markDestroyed();
}

void Engine::flushDestroyed() {
    // Destroy callbacks may queue more destruction; keep going until nothing is left.
    while (!destroyComponents_.empty() || !destroyNodes_.empty()) {
        std::vector<Handle<Component>> components;
        components.swap(destroyComponents_);
        for (auto& h : components) {
            Component* c = h.get();
            if (!c) continue;
            teardown(*c);
            auto& list = c->node_->components_;
            list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
        }
        std::vector<Handle<SceneNode>> nodes;
        nodes.swap(destroyNodes_);
        for (auto& h : nodes) {
            SceneNode* n = h.get();
            // Null when an ancestor earlier in the batch already took this node down with it.
            if (!n) continue;
            teardown(*n);
            n->release();  // the returned owner deletes the tree here
        }
    }
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

// --- frame ----------------------------------------------------------------------------------

void Engine::runFrame(float dt) {
    g_active = this;
    dt = std::clamp(dt, 0.0f, GameTime::kMaximumDeltaTime);
    // A frame of 1/60 s adds about 1.667 ticks: one runs and 0.667 is carried. The next frame
    // reaches 2.333, so two run and 0.333 is carried.
    time_.accumulator_ += static_cast<double>(dt) * GameTime::kTicksPerSecond;
    // A tiny slack keeps frames of 1/60 s (not a whole number of ticks in binary) from drifting
    // into a tick late after many frames.
    constexpr double kSlack = 1e-6;
    while (time_.accumulator_ + kSlack >= 1.0) {
        // The slack can admit a value just under 1, such as 0.9999995; the max keeps the remainder
        // from going negative.
        time_.accumulator_ = std::max(0.0, time_.accumulator_ - 1.0);
        runTick();
    }
    time_.interpolation_ = static_cast<float>(std::min(time_.accumulator_, 1.0));
    if (renderHook_) renderHook_();
}

void Engine::runTick() {
    for (std::size_t i = 0; i < tickInputs_.size(); ++i) tickInputs_[i]->beforeTick();
    ++time_.tick_;
    time_.inTick_ = true;
    runStarts();

    // Goes by the tick number, so ticks 2, 4 and 6 take a physics step and tick 1 does not.
    if (time_.tick_ % GameTime::kTicksPerFixedStep == 0) {
        time_.inFixedStep_ = true;
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (Component* c = components_[i]; c && c->started_ && c->isActiveAndEnabled()) c->onFixedUpdate();
        for (std::size_t i = 0; i < fixedSystems_.size(); ++i) fixedSystems_[i]->fixedStep(GameTime::kFixedDeltaTime);
        time_.inFixedStep_ = false;
    }

    for (std::size_t i = 0; i < frameSystems_.size(); ++i) frameSystems_[i]->beforeUpdates();
    // Components created during this loop are appended and reached by it, but are passed over
    // because they have not started; their onStart comes with the next tick.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->started_ && c->isActiveAndEnabled()) c->onUpdate();
    tasks_.resumeFrameTasks(time_);
    for (std::size_t i = 0; i < frameSystems_.size(); ++i) frameSystems_[i]->frameStep(GameTime::kTickDeltaTime);
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->started_ && c->isActiveAndEnabled()) c->onLateUpdate();
    tasks_.resumeEndOfFrameTasks(time_);
    flushDestroyed();
    // Comes after the component loops and the flush, so the new scene's components are created
    // here and first started and updated in the next tick.
    activatePendingScene();
    time_.inTick_ = false;
    for (std::size_t i = 0; i < tickInputs_.size(); ++i) tickInputs_[i]->afterTick();
}

void Engine::skipTicks(std::uint64_t ticks) {
    assert(!time_.inTick_);
    // The carried time is left alone, and the physics rhythm follows the new number: skipping 5
    // ticks from 0 makes the next one tick 6, which takes a fixed step.
    time_.tick_ += ticks;
}

void Engine::removeFixedStepSystem(FixedStepSystem* system) {
    // Drops every registration of the pointer and does nothing if there is none. The system itself
    // is not deleted, since the engine holds only a plain pointer.
    fixedSystems_.erase(std::remove(fixedSystems_.begin(), fixedSystems_.end(), system), fixedSystems_.end());
}

void Engine::removeFrameSystem(FrameSystem* system) {
    frameSystems_.erase(std::remove(frameSystems_.begin(), frameSystems_.end(), system), frameSystems_.end());
}

void Engine::removeTickInput(TickInput* input) {
    tickInputs_.erase(std::remove(tickInputs_.begin(), tickInputs_.end(), input), tickInputs_.end());
}

}  // namespace engine
