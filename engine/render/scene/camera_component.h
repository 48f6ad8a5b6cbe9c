// The camera of a scene node: the node's world position and rotation with a lens, as pure
// maths. Looks along the node's forward (+Z) axis, +Y up.
//
// Projections use the current screen size (engine/core/screen.h): the window's framebuffer in
// the app, a fixed 540x960 screen headless, so game code gets the same answers from
// worldToScreenPoint() with or without a window:
//
//     glm::vec3 pixel = CameraComponent::main()->worldToScreenPoint(item.position());
//     // pixel.x, pixel.y from the screen's bottom-left corner; pixel.z = depth in world units
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/viewport.h"

namespace engine {

class CameraComponent : public Component {
public:
    ~CameraComponent() override;

    static constexpr glm::vec4 kDefaultClearColour{0.93f, 0.89f, 0.82f, 1.0f};

    float fieldOfView = Camera{}.fieldOfView;  // vertical, degrees
    float nearClip = Camera{}.nearClip;
    float farClip = Camera{}.farClip;
    glm::vec4 clearColour = kDefaultClearColour;  // sRGB, behind everything drawn

    // The camera as of now, drawing to the viewport, or to the whole current screen.
    Camera camera(const Viewport& viewport) const;
    // The camera a frame is drawn with, `interpolation` ticks past the last (SceneNode's drawn pose).
    Camera drawnCamera(const Viewport& viewport, float interpolation) const;
    Camera camera() const;

    // See Camera for the conventions; all use the whole current screen.
    Vec3 worldToScreenPoint(const Vec3& world) const { return camera().worldToScreenPoint(world); }
    Vec3 screenToWorldPoint(const Vec3& screen) const { return camera().screenToWorldPoint(screen); }
    Ray screenPointToRay(Vec2 pixel) const { return camera().screenPointToRay(pixel); }

    // The camera the scene is drawn with: the first of the engine's enabled cameras, in the
    // order they were enabled; null when none is enabled. Without an argument: Engine::active().
    static CameraComponent* main(const Engine& engine);
    static CameraComponent* main();

protected:
    void onEnable() override;
    void onDisable() override;
};

// The viewport covering the whole current screen.
Viewport currentScreenViewport();

}  // namespace engine
