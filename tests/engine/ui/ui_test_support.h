// Shared fixture and checks for the UI tests: a headless engine with a UI system and one
// overlay canvas covering a 1080 × 1920 screen, one UI unit per pixel.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {

inline void expectNear(Vec2 actual, Vec2 expected, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
}

class UiFixture : public testing_support::EngineFixture {
protected:
    Screen screen{engine, {1080, 1920}};
    UiSystem ui{engine};
    Canvas& canvas = createCanvas(*engine.activeScene(), "UI");

    UiFixture() { ui.updateLayout(); }
    // A node anchored at the canvas's lower-left corner, lower-left corner at (x, y) pixels.
    LayoutRect& box(SceneNode& parent, std::string name, Vec2 lowerLeft, Vec2 size) {
        return createUiNode(parent, std::move(name),
                            {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = lowerLeft, .size = size});
    }
    LayoutRect& box(std::string name, Vec2 lowerLeft, Vec2 size) { return box(canvas.node(), std::move(name), lowerLeft, size); }
    // Lower-left corner on screen.
    static Vec2 screenMin(const LayoutRect& rect) { return Vec2(rect.worldCorners()[0]); }
};

}  // namespace engine::test
