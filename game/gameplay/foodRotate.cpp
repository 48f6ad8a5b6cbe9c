/*
 * Picks one random whole-degree yaw at start and sets it as the node's entire local rotation.
 */
#include "game/gameplay/foodRotate.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"

void foodRotate::onStart() {
    const int degrees = engine().random().range(0, 360);
    node().setLocalEulerAngles({0.0f, static_cast<float>(degrees), 0.0f});
}
