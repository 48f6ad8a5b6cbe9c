#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "game/gameplay/cameraFraming.h"

// The kitchen camera at rest, 2.78 above the table and 11.5 in front of the plate (radius 1.44),
// framed for each shape a player may hold: the whole plate and the item swinging above it stay
// in view, and the plate spans at least two fifths of the screen's narrower side.
TEST(CameraFraming, ThePlateFillsTheViewAtEveryShape) {
    const glm::ivec2 shapes[] = {{1080, 2340}, {2340, 1080}, {1080, 1920}, {1920, 1080}, {1536, 2048}, {1280, 800}, {1000, 1000}};
    for (const glm::ivec2 shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y));
        const cameraFraming::Lens lens = cameraFraming::lensFor(shape);
        engine::Camera camera;
        camera.position = {0.0f, 2.778f, -11.5f};
        camera.rotation = engine::eulerDegrees({lens.pitch, 0.0f, 0.0f});
        camera.fieldOfView = lens.fieldOfView;
        camera.viewport = {0, 0, shape.x, shape.y};
        float left = 1e9f, right = -1e9f;
        for (const glm::vec3 p : {glm::vec3{-1.44f, 0.0f, 0.0f},
                                  {1.44f, 0.0f, 0.0f},
                                  {0.0f, 0.0f, -1.44f},
                                  {0.0f, 0.0f, 1.44f},
                                  {-1.45f, 1.6f, 0.0f},
                                  {1.45f, 1.6f, 0.0f}}) {
            const glm::vec3 pixel = camera.worldToScreenPoint(p);
            EXPECT_GT(pixel.x, 0.0f);
            EXPECT_LT(pixel.x, shape.x);
            EXPECT_GT(pixel.y, 0.0f);
            EXPECT_LT(pixel.y, shape.y);
            left = std::min(left, pixel.x);
            right = std::max(right, pixel.x);
        }
        EXPECT_GT((right - left) / static_cast<float>(std::min(shape.x, shape.y)), 0.4f);
    }
    const cameraFraming::Lens design = cameraFraming::lensFor({540, 960});
    EXPECT_EQ(design.fieldOfView, cameraFraming::kDesignFieldOfView);
    EXPECT_EQ(design.pitch, cameraFraming::kDesignPitch);
}
