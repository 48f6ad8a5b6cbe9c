// The game's scenes: "start" shows the loading panel and loads "gameplay", the kitchen.
#pragma once

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kStartSceneName = "start";
inline constexpr const char* kGameSceneName = "gameplay";

void registerScenes(engine::Engine& engine);

}  // namespace content
