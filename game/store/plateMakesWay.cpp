#include "game/store/plateMakesWay.h"

#include <algorithm>

// Maps the camera's sideways position to a share from 0 to 1 and slides this node by it.
void plateMakesWay::onLateUpdate() {
    const engine::SceneNode* move = cameraMove.get();
    if (!move || cameraTravel <= 0.0f) return;
    const float share = std::clamp(move->localPosition().x / cameraTravel, 0.0f, 1.0f);
    node().setLocalPosition({-aside * share, 0.0f, 0.0f});
}
