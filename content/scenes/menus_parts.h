// The parts of the menus, each building its widgets in a layer of the overlay.
#pragma once

class buttonsController;
class panelsController;

namespace engine {
class SceneNode;
}

namespace content::menus {

// The four side panels in the menu panels' layer, wired to `panels` and to their controllers,
// which go on `controllers`.
void buildPanels(engine::SceneNode& layer, engine::SceneNode& controllers, buttonsController& buttons, panelsController& panels);

}  // namespace content::menus
