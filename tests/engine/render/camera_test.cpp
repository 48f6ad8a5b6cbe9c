/*
 * Checks the camera's maths against cases worked out by hand. A single table pairs world points
 * with screen points, whose third component is the depth along the view direction, and three tests
 * read it: forwards, backwards and through the GL matrices. A new row is therefore checked by all
 * three, except that the matrix test passes over points behind the camera. The remaining tests
 * cover the clip planes, rays through pixels and the canvas matrix, mostly by projecting their
 * results back to the screen.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/string_cast.hpp>

namespace engine {
namespace {

// One absolute tolerance serves for world units and for pixels.
constexpr float tolerance = 1e-3f;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Without the last two arguments the camera sits at the origin and looks along +Z; glm::quat takes
// w first, so the default is no rotation. The clip planes keep the Camera's own defaults.
Camera makeCamera(float fov, Viewport viewport, glm::vec3 position = glm::vec3(0.0f),
                  glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    Camera camera;
    camera.fieldOfView = fov;
    camera.viewport = viewport;
    camera.position = position;
    camera.rotation = rotation;
    return camera;
}

// Turns +Z onto +X. This and t30 are set at start-up in the order they are written, so both must
// stay above the table that uses them.
const glm::quat turnRight90 = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

struct ProjectionCase {
    const char* what;
    Camera camera;
    glm::vec3 world;
    glm::vec3 screen;
};

// tan(30°) for the 60° cases.
const float t30 = std::tan(glm::radians(30.0f));

// The field of view is vertical. At 90 degrees and depth 10 half the view is 10 * tan(45) = 10
// units high, so x = 5 lands halfway from 50 to 100, at 75. Behind the camera the division by -10
// mirrors it to 25. Half the width is half the height times the aspect: 2 for 200x100, 0.5625 for
// 540x960.
const ProjectionCase projectionCases[] = {
    {"centre", makeCamera(90.0f, {0, 0, 100, 100}), {0.0f, 0.0f, 10.0f}, {50.0f, 50.0f, 10.0f}},
    {"top-right corner", makeCamera(90.0f, {0, 0, 100, 100}), {10.0f, 10.0f, 10.0f}, {100.0f, 100.0f, 10.0f}},
    {"bottom-left corner", makeCamera(90.0f, {0, 0, 100, 100}), {-10.0f, -10.0f, 10.0f}, {0.0f, 0.0f, 10.0f}},
    {"halfway right", makeCamera(90.0f, {0, 0, 100, 100}), {5.0f, 0.0f, 10.0f}, {75.0f, 50.0f, 10.0f}},
    {"behind, mirrored", makeCamera(90.0f, {0, 0, 100, 100}), {5.0f, 0.0f, -10.0f}, {25.0f, 50.0f, -10.0f}},
    {"wide viewport, top edge", makeCamera(60.0f, {0, 0, 200, 100}), {0.0f, 10.0f * t30, 10.0f}, {100.0f, 100.0f, 10.0f}},
    {"wide viewport, right edge", makeCamera(60.0f, {0, 0, 200, 100}), {20.0f * t30, 0.0f, 10.0f}, {200.0f, 50.0f, 10.0f}},
    {"portrait phone, left edge", makeCamera(60.0f, {0, 0, 540, 960}), {-5.0f * t30 * 0.5625f, 0.0f, 5.0f}, {0.0f, 480.0f, 5.0f}},
    {"offset viewport", makeCamera(90.0f, {10, 20, 100, 100}), {0.0f, 0.0f, 3.0f}, {60.0f, 70.0f, 3.0f}},
    {"moved camera", makeCamera(90.0f, {0, 0, 100, 100}, {0.0f, 1.0f, -10.0f}), {0.0f, 1.0f, 0.0f}, {50.0f, 50.0f, 10.0f}},
    // Turned to look along +X, its right is -Z.
    {"turned camera, ahead",
     makeCamera(90.0f, {0, 0, 100, 100}, {0.0f, 1.0f, -10.0f}, turnRight90),
     {10.0f, 1.0f, -10.0f},
     {50.0f, 50.0f, 10.0f}},
    {"turned camera, right",
     makeCamera(90.0f, {0, 0, 100, 100}, {0.0f, 1.0f, -10.0f}, turnRight90),
     {10.0f, 1.0f, -15.0f},
     {75.0f, 50.0f, 10.0f}},
};

TEST(CameraProjection, WorldToScreenPointMatchesHandComputedCases) {
    for (const ProjectionCase& c : projectionCases) expectNear(c.camera.worldToScreenPoint(c.world), c.screen, c.what);
}

TEST(CameraProjection, ScreenToWorldPointInvertsTheProjection) {
    // The depth in screen.z makes the inverse unique, also for the point behind the camera, where
    // it is negative.
    for (const ProjectionCase& c : projectionCases) expectNear(c.camera.screenToWorldPoint(c.screen), c.world, c.what);
}

TEST(CameraProjection, GlMatricesAgreeWithTheScreenMaths) {
    for (const ProjectionCase& c : projectionCases) {
        if (c.screen.z <= 0.0f) continue;  // clipped by the GPU anyway
        const glm::vec4 clip = c.camera.viewProjectionMatrix() * glm::vec4(c.world, 1.0f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        const Viewport& v = c.camera.viewport;
        // Maps -1..1 to the viewport's pixels: x = 0.5 in a viewport 100 wide gives 1.5 * 0.5 *
        // 100 = 75. clip.w stands in for the depth, so the projection has to leave the view depth
        // there.
        const glm::vec3 fromGl{static_cast<float>(v.x) + (ndc.x + 1.0f) * 0.5f * static_cast<float>(v.width),
                               static_cast<float>(v.y) + (ndc.y + 1.0f) * 0.5f * static_cast<float>(v.height), clip.w};
        expectNear(fromGl, c.screen, c.what);
    }
}

TEST(CameraProjection, NearAndFarPlanesMapToTheDepthRangeEnds) {
    Camera camera = makeCamera(60.0f, {0, 0, 540, 960}, {1.0f, 2.0f, 3.0f}, turnRight90);
    camera.nearClip = 0.5f;
    camera.farClip = 200.0f;
    // GL's depth range runs from -1 at the near plane to 1 at the far one.
    for (const auto& [depth, ndcZ] : {std::pair{0.5f, -1.0f}, std::pair{200.0f, 1.0f}}) {
        const glm::vec4 clip = camera.viewProjectionMatrix() * glm::vec4(camera.position + camera.forward() * depth, 1.0f);
        EXPECT_NEAR(clip.z / clip.w, ndcZ, 1e-4f) << "depth " << depth;
    }
}

TEST(CameraRay, StartsOnTheNearPlaneAndPassesThroughThePixel) {
    const Camera camera =
        makeCamera(60.0f, {0, 0, 540, 960}, {0.0f, 1.678f, -10.0f}, glm::angleAxis(glm::radians(15.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    const glm::vec2 pixels[] = {{270.0f, 480.0f}, {0.0f, 0.0f}, {540.0f, 960.0f}, {100.0f, 800.0f}};
    for (const glm::vec2& pixel : pixels) {
        const Ray ray = camera.screenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The origin's depth is measured along the view direction, so off the centre it lies
        // further than nearClip from the camera.
        expectNear(camera.worldToScreenPoint(ray.origin), {pixel, camera.nearClip}, "origin");
        const glm::vec3 far = camera.worldToScreenPoint(ray.origin + ray.direction * 50.0f);
        EXPECT_NEAR(far.x, pixel.x, tolerance);
        EXPECT_NEAR(far.y, pixel.y, tolerance);
        // A ray pointing backwards would reach the same pixel mirrored behind the camera, so x and
        // y alone would not notice it.
        EXPECT_GT(far.z, camera.nearClip);
    }
    const Ray centre = makeCamera(90.0f, {0, 0, 100, 100}).screenPointToRay({50.0f, 50.0f});
    // 0.3 is the default near plane, which makeCamera leaves alone.
    expectNear(centre.origin, {0.0f, 0.0f, 0.3f}, "centre origin");
    expectNear(centre.direction, {0.0f, 0.0f, 1.0f}, "centre direction");
}

TEST(CameraCanvas, CanvasPixelsLandOnTheSameScreenPixelsAtThePlaneDistance) {
    const Camera camera = makeCamera(60.0f, {0, 0, 540, 960}, {0.5f, 3.0f, -8.0f},
                                     glm::angleAxis(glm::radians(20.0f), glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f))));
    for (const float distance : {1.0f, 5.0f, 100.0f}) {
        const glm::mat4 canvas = camera.canvasToWorld(distance);
        for (const glm::vec2& pixel : {glm::vec2(0.0f), glm::vec2(540.0f, 960.0f), glm::vec2(12.0f, 700.0f)}) {
            // The matrix takes pixel coordinates as they are, with z = 0 on the canvas, so the
            // same pixel must come back at the plane's distance.
            const glm::vec3 world = glm::vec3(canvas * glm::vec4(pixel, 0.0f, 1.0f));
            expectNear(camera.worldToScreenPoint(world), {pixel, distance}, "canvas pixel");
        }
    }
}

}  // namespace
}  // namespace engine
