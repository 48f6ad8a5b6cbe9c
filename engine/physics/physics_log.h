// Where the physics module reports misuse (a stale body id, a collider that cannot be built).
// Lines are tagged "PHYSICS: " and go to stderr until the game installs a sink of its own.
#pragma once

#include <functional>
#include <string>

namespace engine {

using PhysicsLogSink = std::function<void(std::string)>;

// An empty sink restores the default (stderr). Main thread only, like the rest of physics.
void setPhysicsLogSink(PhysicsLogSink sink);

// Sends one line, prefixed with the module's tag.
void logPhysics(const std::string& message);

}  // namespace engine
