// The node that carries the music controller and its ten audio sources, in the order the
// controller takes them, with the mix: effects peak near -6 dBFS so two overlapping ones stay
// under full scale, and the music loops about 9 dB under them.
#pragma once

namespace engine {
class Scene;
class SceneNode;
}  // namespace engine

namespace content {

engine::SceneNode& buildMusicNode(engine::Scene& scene);

}  // namespace content
