#include "game/gameplay/cameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/scene/camera_component.h"

namespace {

constexpr float kDesignAspect = 9.0f / 16.0f;
// The narrowest vertical view, reached from about 4:5: on a 16:9 screen the plate grows by a
// fifth, while the plate and the item swinging above a tall stack keep clear of the score at
// the top and of the home buttons and the combo bar at the bottom.
constexpr float kNarrowestFieldOfView = 32.0f;
// The stack's top, as a share of the view's half-height above its centre, in the design.
constexpr float kStackTopShare = 0.36f;

float tanHalf(float degrees) { return std::tan(glm::radians(degrees) * 0.5f); }

}  // namespace

cameraFraming::Lens cameraFraming::lensFor(glm::ivec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return {kDesignFieldOfView, kDesignPitch};
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    const float design = tanHalf(kDesignFieldOfView);
    const float keepWidth = design * kDesignAspect / aspect;
    if (keepWidth >= design) return {kDesignFieldOfView, kDesignPitch};
    const float view = std::max(keepWidth, tanHalf(kNarrowestFieldOfView));
    // The stack's top lies on a fixed line of sight; tilt so it lands at the same screen height.
    const float topAngle = glm::degrees(std::atan(kStackTopShare * design)) - kDesignPitch;
    const float pitch = glm::degrees(std::atan(kStackTopShare * view)) - topAngle;
    return {glm::degrees(2.0f * std::atan(view)), pitch};
}

void cameraFraming::apply() {
    auto* lens = node().getComponent<engine::CameraComponent>();
    if (!lens) return;
    const Lens framed = lensFor(engine::Screen::currentSize());
    lens->fieldOfView = framed.fieldOfView;
    node().setLocalEulerAngles({framed.pitch, 0.0f, 0.0f});
}
