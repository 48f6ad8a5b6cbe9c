// Shared checks for the UI tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace engine::test {

inline void expectNear(Vec2 actual, Vec2 expected, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
}

}  // namespace engine::test
