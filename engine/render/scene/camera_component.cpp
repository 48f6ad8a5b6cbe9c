/*
 * Builds Camera values on demand from the node's pose and the component's lens fields, so a Camera
 * already handed out does not follow later changes. Enabling appends the component to a list
 * shared by all engines, disabling or destruction takes it out, and main() picks the first entry
 * belonging to the engine asked for.
 */
#include "engine/render/scene/camera_component.h"

#include "engine/core/screen.h"
#include "engine/render/scene/enabled_list.h"

namespace engine {

Viewport currentScreenViewport() {
    const glm::ivec2 size = Screen::currentSize();
    return {0, 0, size.x, size.y};
}

// Erasing a pointer that is no longer listed does nothing, so this may follow onDisable().
CameraComponent::~CameraComponent() { EnabledList<CameraComponent>::remove(this); }

Camera CameraComponent::camera(const Viewport& viewport) const {
    Camera camera;
    camera.position = node().position();
    camera.rotation = node().rotation();
    camera.fieldOfView = fieldOfView;
    camera.nearClip = nearClip;
    camera.farClip = farClip;
    camera.viewport = viewport;
    return camera;
}

Camera CameraComponent::drawnCamera(const Viewport& viewport, float interpolation) const {
    Camera drawn = camera(viewport);
    // Column 3 of the matrix holds its translation, the node's drawn world position.
    drawn.position = Vec3(node().drawnLocalToWorld(interpolation)[3]);
    drawn.rotation = node().drawnRotation(interpolation);
    return drawn;
}

Camera CameraComponent::camera() const { return camera(currentScreenViewport()); }

CameraComponent* CameraComponent::main(const Engine& engine) { return EnabledList<CameraComponent>::firstOf(engine); }

CameraComponent* CameraComponent::main() {
    const Engine* engine = Engine::active();
    return engine ? main(*engine) : nullptr;
}

void CameraComponent::onEnable() { EnabledList<CameraComponent>::add(this); }

void CameraComponent::onDisable() { EnabledList<CameraComponent>::remove(this); }

}  // namespace engine
