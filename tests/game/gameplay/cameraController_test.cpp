/*
 * Runs the camera bounce on a small scene and samples the dolly's depth as time is stepped. The
 * dolly moves back and returns while the canvas's plane distance changes by the opposite amount,
 * so the UI stays put in the world. One test follows a single bounce to its end; the other starts
 * a new bounce during each phase of an earlier one. Both demand an exact return to rest, since any
 * remainder would add up over a game.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/node.h"
#include "game/gameplay/cameraController.h"
#include "game/ui/animationCurves.h"
#include "tests/support/engine_fixture.h"

class CameraBounce : public testing_support::EngineFixture {
protected:
    static constexpr float kRestZ = -10.0f;
    static constexpr float kRestPlane = 100.0f;
    engine::SceneNode* dolly = nullptr;
    engine::Canvas* canvas = nullptr;
    cameraController* bounce = nullptr;

    void SetUp() override {
        engine.registerScene("camera", [this](engine::Scene& s) {
            auto& curves = s.createNode("curves").addComponent<animationCurves>();
            curves.easeOut = engine::AnimationCurve{{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
            curves.easeInOut = engine::AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
            dolly = &s.createNode("dolly");
            // X and y are not zero, so a bounce that overwrote them instead of changing z alone
            // would be noticed.
            dolly->setLocalPosition({0.5f, 2.0f, kRestZ});
            canvas = &s.createNode("ui").addComponent<engine::Canvas>();
            canvas->mode = engine::CanvasMode::CameraSpace;
            canvas->planeDistance = kRestPlane;
            bounce = &s.createNode("bounce").addComponent<cameraController>();
            bounce->_cameraDollyTrans = dolly;
            bounce->_UISpaceCamera = canvas;
        });
        engine.loadScene("camera");
    }
    float z() const { return dolly->localPosition().z; }
};

TEST_F(CameraBounce, OneBounceGoesBackFiveUnitsAndReturnsToRest) {
    EXPECT_EQ(bounce->_startedZpos, kRestZ);
    EXPECT_EQ(bounce->_startedPlaneDistance, kRestPlane);
    bounce->cameraBounce();
    float deepest = z();
    double deepestAt = 0.0;
    // A tick is a hundredth of a second: the push ends near tick 50, and the return takes 1.5 s
    // more, ending near tick 200.
    for (int tick = 0; tick < 201; ++tick) {  // just over 2 s
        stepTicks(1);
        if (z() < deepest) {
            deepest = z();
            deepestAt = engine.time().time();
        }
        // The sum stays at 90: -10 + 100 at rest, -15 + 105 at the deepest point.
        ASSERT_NEAR(z() + canvas->planeDistance, kRestZ + kRestPlane, 1e-4f) << "the UI plane keeps its depth";
        if (tick + 1 == 150) {
            EXPECT_LT(z(), kRestZ - 0.2f) << "at 1.5 s the return, three times as long as the push, is under way";
        }
    }
    EXPECT_NEAR(deepest, kRestZ - 5.0f, 0.05f);
    EXPECT_GE(deepest, kRestZ - 5.0f);
    EXPECT_NEAR(deepestAt, 0.5, 0.02);
    EXPECT_FLOAT_EQ(z(), kRestZ);
    EXPECT_FLOAT_EQ(canvas->planeDistance, kRestPlane);
    EXPECT_FLOAT_EQ(dolly->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(dolly->localPosition().y, 2.0f);
    EXPECT_FALSE(bounce->_animationCameraBounce.running());
    EXPECT_FALSE(bounce->_animationPlanceDistanceBounce.running());
}

TEST_F(CameraBounce, ABounceInterruptingABounceStartsFromRest) {
    // The push lasts 0.5 s, so 0.3 falls within it and 0.9 within the return. The second pass
    // reuses the same dolly and relies on the first having come fully to rest.
    for (float firstAfter : {0.3f, 0.9f}) {  // while pushing back, and while returning
        bounce->cameraBounce();
        stepSeconds(firstAfter);
        const float before = z();
        bounce->cameraBounce();
        EXPECT_GT(z(), before) << "the second push starts over at rest";
        EXPECT_NEAR(z(), kRestZ, 0.05f) << "one frame in";
        float deepest = z();
        for (int i = 0; i < 150; ++i) {
            stepFrames(1);
            deepest = std::min(deepest, z());
        }
        // A push that started from the interrupted position, say -14, would go on to -19; the
        // floor of -15 rules that out.
        EXPECT_GE(deepest, kRestZ - 5.0f - 1e-4f);
        EXPECT_FLOAT_EQ(z(), kRestZ);
        EXPECT_FLOAT_EQ(canvas->planeDistance, kRestPlane);
    }
}
