/*
 * Converts between world space, the camera's own space and framebuffer pixels. The point
 * conversions do not go through the matrices: they scale by the view's half-extents at depth 1,
 * which come from the same field of view and aspect ratio as the projection matrix. A change to
 * one route must be made in the other, or drawn meshes and computed screen points drift apart.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Half-extents of the view at depth 1: x and y of the top-right corner of that plane.
glm::vec2 halfExtentAtUnitDepth(const Camera& camera) {
    // With a 60 degree field of view this is tan(30°), about 0.577; an aspect ratio of 0.5625 then
    // gives a half-width of about 0.325.
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return {halfHeight * camera.viewport.aspect(), halfHeight};
}

// Viewport pixels to normalised [-1, 1] coordinates, and back.
glm::vec2 pixelToNormalised(const Viewport& viewport, glm::vec2 pixel) {
    // In a viewport at x = 0 and 540 wide, pixel 405 becomes 0.75 * 2 - 1 = 0.5. Pixels outside
    // the viewport fall outside [-1, 1] and are not clamped.
    return {(pixel.x - static_cast<float>(viewport.x)) / static_cast<float>(viewport.width) * 2.0f - 1.0f,
            (pixel.y - static_cast<float>(viewport.y)) / static_cast<float>(viewport.height) * 2.0f - 1.0f};
}

glm::vec2 normalisedToPixel(const Viewport& viewport, glm::vec2 normalised) {
    return {static_cast<float>(viewport.x) + (normalised.x + 1.0f) * 0.5f * static_cast<float>(viewport.width),
            static_cast<float>(viewport.y) + (normalised.y + 1.0f) * 0.5f * static_cast<float>(viewport.height)};
}

}  // namespace

glm::vec3 Camera::forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }

glm::mat4 Camera::viewMatrix() const {
    // The inverse of the camera's rigid transform: undo the translation, then the rotation.
    return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), viewport.aspect(), nearClip, farClip);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    // The conjugate undoes the rotation only while the quaternion has unit length.
    const glm::vec3 view = glm::conjugate(rotation) * (world - position);
    const glm::vec2 extent = halfExtentAtUnitDepth(*this);
    // The view widens in proportion to depth, so the edge at depth z lies at z times the
    // unit-depth extent.
    const glm::vec2 normalised{view.x / (view.z * extent.x), view.y / (view.z * extent.y)};
    return {normalisedToPixel(viewport, normalised), view.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    // The point is found on the plane at depth 1 and then scaled, so screen.z is a depth along the
    // forward axis, not a distance from the camera.
    const glm::vec2 onUnitPlane = pixelToNormalised(viewport, glm::vec2(screen)) * halfExtentAtUnitDepth(*this);
    return position + rotation * (glm::vec3(onUnitPlane, 1.0f) * screen.z);
}

Ray Camera::screenPointToRay(const glm::vec2& pixel) const {
    // Eye, near-plane point and target lie on one line, so the origin's offset from the eye gives
    // the direction. With nearClip at 0 that offset would have no length to normalise.
    const glm::vec3 origin = screenToWorldPoint({pixel, nearClip});
    return {origin, glm::normalize(origin - position)};
}

glm::mat4 Camera::canvasToWorld(float planeDistance) const {
    // World units per pixel at that distance: the view's full height there over its height in
    // pixels. At distance 10, 60 degrees and 960 pixels, it is 11.55 / 960, about 0.012.
    const float pixelSize = 2.0f * planeDistance * halfExtentAtUnitDepth(*this).y / static_cast<float>(viewport.height);
    const glm::vec3 canvasCentre{static_cast<float>(viewport.x) + 0.5f * static_cast<float>(viewport.width),
                                 static_cast<float>(viewport.y) + 0.5f * static_cast<float>(viewport.height), 0.0f};
    // A canvas point meets these steps in reverse: centred on the viewport, scaled to world units,
    // pushed forward, then rotated and moved with the camera.
    glm::mat4 canvas = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    canvas = glm::translate(canvas, {0.0f, 0.0f, planeDistance});
    canvas = glm::scale(canvas, {pixelSize, pixelSize, pixelSize});
    return glm::translate(canvas, -canvasCentre);
}

}  // namespace engine
