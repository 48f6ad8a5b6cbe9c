// The start scene's loading panel: a warm splash with the game's name, a pancake and a bar
// that fills with the load of the game scene. The panel's root carries homeLoading, so it
// outlives the start scene and hides itself once the kitchen is built.
#pragma once

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kLoadingPanelName = "LoadingPanel";

void buildLoadingPanel(engine::Scene& scene);

// What a second copy of the game shows in its window instead, for a few seconds, before it
// quits with status 1: the first copy holds the data folder.
inline constexpr const char* kAlreadyRunningSceneName = "alreadyRunning";
inline constexpr float kAlreadyRunningSeconds = 4.0f;
void buildAlreadyRunningPanel(engine::Scene& scene);

}  // namespace content
