// The round controller's node and the services the round calls.
//
// The round node carries Gameplay, the item generator and the combo bar; each part adds its
// own component to it, finding it (or making it first) through roundNode(). buildRound adds
// Gameplay and wires its scene references to the kitchen's camera and the screens' widgets by
// name, so it runs after the kitchen and the screens are built; a missing widget is skipped.
#pragma once

namespace engine {
class Scene;
class SceneNode;
}  // namespace engine

namespace content {

engine::SceneNode& roundNode(engine::Scene& scene);
void buildRound(engine::Scene& scene);

}  // namespace content
