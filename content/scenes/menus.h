// The menus of the game scene: the top bar, the dimmed backdrop with the settings, stats, about
// and close-the-game panels, and the notification pop-up, each wired to the components that
// drive it and to the buttons' handlers.
//
// Needs the overlay's layers and the buttons' controller that the round screens build
// (buildRoundScreens) to exist first; builds the nodes of the menus' section of node_names.h.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void buildMenus(engine::Scene& scene);

}  // namespace content
