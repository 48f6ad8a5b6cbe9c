// The engine: scenes, the component lifecycle and the frame loop, with or without a window.
//
// The game moves in fixed ticks of GameTime::kTickDeltaTime; a frame runs as many ticks as the
// time it is given holds (the rest is carried to the next frame) and then draws once.
// One frame, runFrame(dt):
//   for each whole tick that the carried time and dt (at most GameTime::kMaximumDeltaTime) hold:
//     1. every TickInput's beforeTick (the inputs due now), then the tick's number advances
//     2. onStart of components enabled since the last tick
//     3. every second tick, the fixed 0.02 s step: onFixedUpdate, then every FixedStepSystem
//        (physics, which delivers contacts right after its step)
//     4. onUpdate
//     5. tasks waiting for the next tick or for seconds
//     6. frame systems (UI layout and pointer, animation controllers, audio)
//     7. onLateUpdate
//     8. tasks waiting for the end of the tick
//     9. destruction queued during the tick, then a pending scene activation
//    10. every TickInput's afterTick
//   then the render hook, with GameTime::interpolation() saying how far past the last tick it draws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/core/tick_input.h"

namespace engine {

class Component;
class SceneNode;

// Work that runs once per physics step after the components' fixed updates.
class FixedStepSystem {
public:
    virtual ~FixedStepSystem() = default;
    virtual void fixedStep(float dt) = 0;
};

// Work that runs once per tick after the updates and tasks.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Before the components' per-tick work: what they read in the tick must be current.
    virtual void beforeUpdates() {}
    virtual void frameStep(float dt) = 0;
};

struct EngineOptions {
    std::uint64_t seed = 0;
    bool echoLog = true;
    // The app's private data folder (a path, or the app's locked folder); empty: nothing
    // persists (the save file is not written).
    DataFolder dataFolder;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Destroys every scene, persistent nodes included, running their teardown callbacks.
    // The destructor calls it; call it earlier when components refer to things that die first.
    void shutdown();

    // The engine of this run (the most recently constructed one still alive).
    static Engine* active();

    Log& log() { return log_; }
    Random& random() { return random_; }
    const GameTime& time() const { return time_; }
    TaskScheduler& tasks() { return tasks_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_.path(); }
    // Ask it before each write there: it makes a folder taken away again (DataFolder::keep).
    DataFolder& dataFolderGuard() { return dataFolder_; }

    // --- services ---------------------------------------------------------------------------------
    // Engine-wide services the app provides (physics world, audio output, asset library, ...),
    // found by type. The engine does not own them; unregister before destroying one.
    template <class T>
    void setService(T* service) {
        if (service) services_[std::type_index(typeid(T))] = service;
        else services_.erase(std::type_index(typeid(T)));
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- scenes ---------------------------------------------------------------------------------
    void registerScene(std::string name, SceneRecipe recipe);
    bool hasScene(const std::string& name) const { return recipes_.count(name) != 0; }
    // Replaces every loaded scene (nodes kept across loads survive) at once.
    Scene& loadScene(const std::string& name);
    // Replaces at the end of a later frame; null (and a log line) for an unknown scene.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    Scene* activeScene() const { return active_.get(); }
    std::string activeSceneName() const;
    // The scene that holds nodes kept across loads.
    Scene& persistentScene() { return *persistent_; }
    // Keeps the node's whole tree (from its root) alive when other scenes load.
    void keepAcrossLoads(SceneNode& node);

    SceneNode& instantiate(const Template& recipe, SceneNode* parent = nullptr);
    void destroy(SceneNode& node);
    void destroy(Component& component);

    // Every loaded scene's nodes, active or not.
    std::size_t liveNodeCount() const;
    SceneNode* findNode(std::string_view name) const;
    SceneNode* findWithTag(std::string_view tag) const;

    // --- frame ----------------------------------------------------------------------------------
    void runFrame(float dt);
    void addFixedStepSystem(FixedStepSystem* system) { fixedSystems_.push_back(system); }
    void removeFixedStepSystem(FixedStepSystem* system);
    void addFrameSystem(FrameSystem* system) { frameSystems_.push_back(system); }
    void removeFrameSystem(FrameSystem* system);
    void addTickInput(TickInput* input) { tickInputs_.push_back(input); }
    // Moves game time on by whole ticks at once, running none of them: for a replay that
    // starts at the tick its round was played at, from a kitchen at rest. Between ticks only.
    void skipTicks(std::uint64_t ticks);
    void removeTickInput(TickInput* input);
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

    // exitCode: what the process should end with; a failure's code wins over a later 0.
    void requestQuit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode_ == 0) exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // Called by nodes and components; not for game code.
    void activate(SceneNode& node);
    void deactivate(SceneNode& node);
    void enableComponent(Component& c);
    void disableComponent(Component& c);

private:
    void runTick();
    void runStarts();
    void flushDestroyed();
    void teardown(SceneNode& node);
    void teardown(Component& c);
    void activatePendingScene();
    void unloadAllBut(Scene* keep);
    std::unique_ptr<Scene> build(const std::string& name);

    Log log_;
    Random random_;
    DataFolder dataFolder_;
    GameTime time_;
    TaskScheduler tasks_;
    std::map<std::string, SceneRecipe> recipes_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::shared_ptr<AsyncOperation> pendingLoad_;
    std::vector<Component*> components_;  // created components, in creation order; null = gone
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<Handle<SceneNode>> destroyNodes_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<FixedStepSystem*> fixedSystems_;
    std::vector<FrameSystem*> frameSystems_;
    std::vector<TickInput*> tickInputs_;
    std::function<void()> renderHook_;
    std::unordered_map<std::type_index, void*> services_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace engine
