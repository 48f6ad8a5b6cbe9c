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

}  // namespace content
