// The kitchen of the game scene: the camera rig that follows the stack, the warm light, the
// plate with the off-limit volume below it, and the wall and table that the start-up
// sequence builds from their templates (node names in node_names.h).
#pragma once

namespace engine {
class Scene;
class SceneNode;
}  // namespace engine

namespace content {

// Builds the kitchen's nodes and puts the wall and table controllers, wired to their
// templates, parents and the wallpaper catalogue, on the game controller's node (the screen
// flow and the store find the wall controller there). Call it before builders that wire to
// the camera rig, the dolly or the plate.
void buildKitchen(engine::Scene& scene, engine::SceneNode& gameControllerNode);

}  // namespace content
