// Conversions between our GLM values and Bullet's. Components map one to one: both sides use
// the same quaternion algebra, so the engine's left-handed convention carries through intact.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline btVector3 toBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace engine
