#include "engine/physics/collider_shape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_log.h"

namespace engine {
namespace {

bool isFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool isPositive(float value) { return std::isfinite(value) && value > 0.0f; }

// Points closer than this to a line or plane count as lying on it.
constexpr float kFlatTolerance = 1e-5f;

// True unless all points lie on one plane: finds a far point, then the point farthest from
// that line, then looks for any point off their plane.
bool spansVolume(const std::vector<glm::vec3>& points) {
    const glm::vec3 a = points[0];
    glm::vec3 b = a;
    for (const glm::vec3& p : points)
        if (glm::length(p - a) > glm::length(b - a)) b = p;
    const glm::vec3 ab = b - a;
    if (glm::length(ab) <= kFlatTolerance) return false;

    glm::vec3 normal{0.0f};
    for (const glm::vec3& p : points) {
        const glm::vec3 n = glm::cross(ab, p - a);
        if (glm::length(n) > glm::length(normal)) normal = n;
    }
    if (glm::length(normal) <= kFlatTolerance * glm::length(ab)) return false;

    normal = glm::normalize(normal);
    for (const glm::vec3& p : points)
        if (std::abs(glm::dot(normal, p - a)) > kFlatTolerance) return true;
    return false;
}

// Bullet keeps boxes and cylinders inside their extents by shrinking a core by the margin; a
// margin thicker than a thin item would turn that core inside out.
void fitMargin(btConvexInternalShape& shape, float innerRadius) { shape.setMargin(std::min(shape.getMargin(), 0.25f * innerRadius)); }

ColliderShape createShape(const BoxCollider& box) {
    const glm::vec3 half = box.halfExtents;
    if (!isPositive(half.x) || !isPositive(half.y) || !isPositive(half.z)) {
        logPhysics("box collider refused: half extents must be positive");
        return {};
    }
    auto shape = std::make_unique<btBoxShape>(toBullet(half));
    const float inner = std::min({half.x, half.y, half.z});
    fitMargin(*shape, inner);
    return {std::move(shape), inner};
}

ColliderShape createShape(const CylinderCollider& cylinder) {
    if (!isPositive(cylinder.radius) || !isPositive(cylinder.height)) {
        logPhysics("cylinder collider refused: radius and height must be positive");
        return {};
    }
    const float halfHeight = 0.5f * cylinder.height;
    auto shape = std::make_unique<btCylinderShape>(btVector3(cylinder.radius, halfHeight, cylinder.radius));
    const float inner = std::min(cylinder.radius, halfHeight);
    fitMargin(*shape, inner);
    return {std::move(shape), inner};
}

// Distance from the hull's centre to its nearest face, or 0 when the centre is outside.
float innerRadius(const btConvexPolyhedron& polyhedron) {
    float radius = std::numeric_limits<float>::max();
    for (int i = 0; i < polyhedron.m_faces.size(); ++i) radius = std::min(radius, -polyhedron.m_faces[i].m_plane[3]);
    return std::max(radius, 0.0f);
}

ColliderShape createShape(const ConvexHullCollider& hull) {
    for (const glm::vec3& p : hull.points)
        if (!isFinite(p)) {
            logPhysics("convex hull collider refused: a point is not a finite number");
            return {};
        }
    if (hull.points.size() < 4 || !spansVolume(hull.points)) {
        logPhysics(
            "convex hull collider refused: needs at least 4 points that are not all on "
            "one plane (got " +
            std::to_string(hull.points.size()) + ")");
        return {};
    }
    auto shape = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : hull.points) shape->addPoint(toBullet(p), false);
    shape->recalcLocalAabb();
    shape->optimizeConvexHull();
    shape->setMargin(kConvexHullMargin);
    // Faces let flat hulls rest on each other with a full contact patch at once.
    shape->initializePolyhedralFeatures();
    const float radius = innerRadius(*shape->getConvexPolyhedron());
    return {std::move(shape), radius};
}

}  // namespace

ColliderShape createColliderShape(const Collider& collider) {
    if (!isFinite(collider.offset)) {
        logPhysics("collider refused: offset is not a finite vector");
        return {};
    }
    return std::visit([](const auto& shape) { return createShape(shape); }, collider.shape);
}

}  // namespace engine
