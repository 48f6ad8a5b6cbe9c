// The store's screens (selector, stores, new-item screen) under the overlay's store layer,
// the showroom in the kitchen, and the store's controllers wired to both; the store's
// buttons go to the buttons controller. After the kitchen, the round and the round screens.
#pragma once

class buttonsController;

namespace engine {
class Scene;
}

namespace content {

void buildStoreScreens(engine::Scene& scene, buttonsController& buttons);

}  // namespace content
