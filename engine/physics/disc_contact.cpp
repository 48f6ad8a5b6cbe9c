#include "engine/physics/disc_contact.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

namespace engine {
namespace {

// Faces tilted further apart than this (about 10 degrees) meet at an edge, not flat.
constexpr float kParallelCos = 0.985f;
// Faces overlapping less than this sideways touch at their rims.
constexpr float kMinimumOverlap = 1e-3f;

struct FacePatch {
    btVector3 normalOnB;                 // world, from the second body towards the first
    std::array<btVector3, 4> pointsOnB;  // world
    std::array<float, 4> depths;         // negative where the faces overlap
};

float radiusOf(const btCylinderShape& shape) { return shape.getHalfExtentsWithMargin().x(); }
float halfHeightOf(const btCylinderShape& shape) { return shape.getHalfExtentsWithMargin().y(); }

// Four points spanning the region where the face circles overlap, in the plane of the first
// face (y is along its axis; only x and z are set). dB is the second circle's centre.
std::array<btVector3, 4> patchCorners(float rA, float rB, const btVector3& dB) {
    const float distance = dB.length();
    auto ring = [](const btVector3& centre, float r) {
        return std::array<btVector3, 4>{centre + btVector3(r, 0, 0), centre + btVector3(0, 0, r), centre - btVector3(r, 0, 0),
                                        centre - btVector3(0, 0, r)};
    };
    if (distance + rB <= rA) return ring(dB, rB);
    if (distance + rA <= rB) return ring(btVector3(0, 0, 0), rA);
    // A lens: its two tips where the circles cross, and its two rims on the line of centres.
    const btVector3 along = dB / distance;
    const btVector3 across(-along.z(), 0, along.x());
    const float toChord = (distance * distance + rA * rA - rB * rB) / (2.0f * distance);
    const float halfChord = std::sqrt(std::max(rA * rA - toChord * toChord, 0.0f));
    return {along * toChord + across * halfChord, along * toChord - across * halfChord, along * rA, dB - along * rB};
}

// False when the cylinders do not meet face to face.
bool findFacePatch(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, FacePatch& patch) {
    const auto& shapeA = static_cast<const btCylinderShape&>(*a.getCollisionShape());
    const auto& shapeB = static_cast<const btCylinderShape&>(*b.getCollisionShape());
    const float rA = radiusOf(shapeA), hA = halfHeightOf(shapeA);
    const float rB = radiusOf(shapeB), hB = halfHeightOf(shapeB);

    // Everything in the first cylinder's frame, its axis along y.
    const btTransform& worldFromA = a.getWorldTransform();
    const btTransform aFromWorld = worldFromA.inverse();
    const btVector3 centreB = aFromWorld * b.getWorldTransform().getOrigin();
    const btVector3 axisB = aFromWorld.getBasis() * b.getWorldTransform().getBasis().getColumn(1);
    if (std::abs(axisB.y()) < kParallelCos) return false;

    const float side = centreB.y() >= 0.0f ? 1.0f : -1.0f;               // A's face at y = side * hA
    const btVector3 normalB = axisB.y() * side > 0.0f ? -axisB : axisB;  // B's face, towards A
    const btVector3 faceB = centreB + normalB * hB;
    const btVector3 offset(faceB.x(), 0.0f, faceB.z());
    const float sideOverlap = rA + rB - offset.length();
    const float axialGap = side * faceB.y() - hA;
    if (sideOverlap <= kMinimumOverlap) return false;
    // Sunk deeper along the axis than sideways: they are side by side.
    if (axialGap < 0.0f && sideOverlap < -axialGap) return false;

    const std::array<btVector3, 4> corners = patchCorners(rA, rB, offset);
    patch.normalOnB = worldFromA.getBasis() * btVector3(0.0f, -side, 0.0f);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const btVector3& q = corners[i];
        // Where B's face plane crosses the line through q along A's axis.
        const float y = faceB.y() - (normalB.x() * (q.x() - faceB.x()) + normalB.z() * (q.z() - faceB.z())) / normalB.y();
        patch.pointsOnB[i] = worldFromA * btVector3(q.x(), y, q.z());
        patch.depths[i] = side * y - hA;
    }
    return true;
}

}  // namespace

btCollisionAlgorithm* DiscContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                                 const btCollisionObjectWrapper* body0,
                                                                                 const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(DiscContactAlgorithm));
    return new (memory) DiscContactAlgorithm(info, body0, body1, general_);
}

DiscContactAlgorithm::DiscContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, btCollisionAlgorithmCreateFunc* general)
    : btActivatingCollisionAlgorithm(info, body0, body1) {
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    btCollisionAlgorithmConstructionInfo shared = info;
    shared.m_manifold = manifold_;
    general_ = general->CreateCollisionAlgorithm(shared, body0, body1);
}

DiscContactAlgorithm::~DiscContactAlgorithm() {
    general_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(general_);
    m_dispatcher->releaseManifold(manifold_);
}

void DiscContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                            const btDispatcherInfo& info, btManifoldResult* result) {
    result->setPersistentManifold(manifold_);
    FacePatch patch;
    const bool face = findFacePatch(*body0, *body1, patch);
    if (!face) {
        // The general test builds on its own earlier points, not on a face patch.
        if (lastWasFace_) manifold_->clearManifold();
        lastWasFace_ = false;
        general_->processCollision(body0, body1, info, result);
        result->refreshContactPoints();
        return;
    }
    lastWasFace_ = true;
    // The whole patch is rebuilt every substep.
    manifold_->clearManifold();
    for (std::size_t i = 0; i < patch.pointsOnB.size(); ++i) result->addContactPoint(patch.normalOnB, patch.pointsOnB[i], patch.depths[i]);
}

void DiscContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) { manifolds.push_back(manifold_); }

}  // namespace engine
