// The playable food item and the high-score crown, and the wiring of the item generator.
//
// The item template: a root tagged "pancake" with the rigid body (kinematic, a cylinder fitted
// to the food shown), playableItemBehaviour, its animation controller and the two particle
// effects; under it the animated pivot and the model (ItemAspectUpdate, foodRotate).
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/store/ItemDetailsList.h"
#include "game/store/catalogueFile.h"

namespace engine {
class Engine;
}

namespace content {

engine::Template itemTemplate();
// The same food's look, turning slowly, with no gameplay and no physics: the store's stand.
engine::Template showroomItemTemplate();
// The physics world the items are tuned for: give it to the game's PhysicsSystem.
engine::WorldSettings stackingWorldSettings();

// The gold crown; its model comes from the running engine's asset library (none without one).
engine::Template crownTemplate();

// The catalogue of this run's content folder (the engine's AssetLibrary service). A missing or
// broken file logs one line naming the file and the entry and asks the engine to quit; the
// result is then null. Without an asset library the result is null and nothing is logged.
std::shared_ptr<const ItemDetailsList> loadCatalogueOrQuit(engine::Engine& engine, CatalogueKind kind);

// Adds the item generator to the node carrying Gameplay and gives it the food catalogue and
// the item template. Call after the round controller's node is built.
void buildItems(engine::Scene& scene);

}  // namespace content
