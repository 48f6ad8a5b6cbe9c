// A perspective camera as pure maths: no GL, usable in headless tests and game logic.
//
// Left-handed: the camera looks along its local +Z, +Y is up, +X right. Screen points are
// framebuffer pixels from its bottom-left corner (the viewport is a rectangle of them, usually
// all of them), plus a depth: the distance along the camera's forward axis in world units,
// negative behind the camera.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/viewport.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct Camera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // local to world
    float fieldOfView = 60.0f;                   // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Viewport viewport;  // the pixels it draws to; its shape gives the aspect ratio

    glm::vec3 forward() const;
    glm::mat4 viewMatrix() const;
    // Maps view space to GL clip space (depth -1 at the near plane, +1 at the far plane).
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // Pixel x, y and depth of a world point. Points behind the camera come out mirrored through
    // the screen centre with a negative depth; a point in the camera's own plane (depth 0) has
    // no screen position and gives non-finite x and y.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // The inverse: the world point at pixel (x, y) and the given depth.
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the near plane through a pixel, pointing away from the camera.
    Ray screenPointToRay(const glm::vec2& pixel) const;

    // A canvas facing the camera at planeDistance in front of it, sized so that one canvas unit
    // covers one screen pixel: maps canvas (x, y, 0) to the world point that appears at screen
    // pixel (x, y) at that depth.
    glm::mat4 canvasToWorld(float planeDistance) const;
};

}  // namespace engine
