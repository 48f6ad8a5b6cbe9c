// Scenes are recipes registered by name and built on load; templates are recipes that build a
// fresh node tree each time they are instantiated. Both build into nodes that are not yet live,
// so every component exists before any of them is created (see component.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneNode;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    bool isLoaded() const { return loaded_; }

    // A new root node; live at once when the scene is loaded.
    SceneNode& createNode(std::string name);
    std::size_t rootCount() const { return roots_.size(); }
    SceneNode& root(std::size_t index) const { return *roots_[index]; }
    // A root by name, or a path starting at a root ("UI/home/play").
    SceneNode* find(std::string_view path) const;
    std::size_t nodeCount() const;

private:
    friend class Engine;
    friend class SceneNode;

    Engine& engine_;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneNode>> roots_;
};

using SceneRecipe = std::function<void(Scene&)>;

struct Template {
    std::string name;
    std::function<void(SceneNode& root)> build;
};

// A scene load in progress. Progress stops at 0.9 while activation is held back.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
