// Vector and rotation helpers. Euler angles are degrees applied about Z, then X, then Y,
// matching the left-handed convention of the whole engine.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

Quat eulerDegrees(const Vec3& degrees);
// Angles in [0, 360), as an editor shows them.
Vec3 toEulerDegrees(const Quat& rotation);

// Unclamped linear interpolation: fractions outside 0..1 extrapolate.
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

}  // namespace engine
