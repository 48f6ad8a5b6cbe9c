#include "engine/physics/bullet_world.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/body.h"

namespace engine {
namespace {

// Contacts slipping slower than this are held by static friction rather than braked by dynamic.
constexpr float kSlipSpeed = 0.05f;

}  // namespace

BulletWorld::BulletWorld(int solverIterations) : BulletParts(), btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration) {
    dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, &discContacts);
    // Other flat pairs (boxes, hulls on cylinders) get several points at once too.
    configuration.setConvexConvexMultipointIterations();
    // Resting bodies keep their bounds; whatever teleports a body refreshes its bounds itself.
    setForceUpdateAllAabbs(false);
    // A pair whose bounds have parted is dropped in that substep, not when Bullet's round of
    // checks (a tenth of the pairs at a time, run only in substeps where some bounds change)
    // comes to it: otherwise how long it lingers, holding its bodies in one island and its
    // contact open, depends on how many bodies elsewhere are awake.
    broadphase.m_cupdates = 100;

    btContactSolverInfo& info = getSolverInfo();
    info.m_numIterations = solverIterations;
    // A hard landing hands a large impulse down the stack in one substep. Started from that,
    // the next substep overshoots and bounces the whole stack, so each substep starts afresh.
    info.m_solverMode &= ~SOLVER_USE_WARMSTARTING;
    // Overlaps are undone by moving bodies apart, never by giving them speed.
    info.m_splitImpulse = 1;
    info.m_splitImpulsePenetrationThreshold = 0.0f;
}

void BulletWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    combineMaterials();
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

void BulletWorld::combineMaterials() {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const auto& a = static_cast<const btRigidBody&>(*manifold.getBody0());
        const auto& b = static_cast<const btRigidBody&>(*manifold.getBody1());
        // Sleeping pairs are not solved, and triggers push nothing.
        if (!a.isActive() && !b.isActive()) continue;
        if (!a.hasContactResponse() || !b.hasContactResponse()) continue;
        const PhysicsMaterial& ma = Body::of(a).material;
        const PhysicsMaterial& mb = Body::of(b).material;
        const float bounciness = 0.5f * (ma.bounciness + mb.bounciness);
        const float staticFriction = 0.5f * (ma.staticFriction + mb.staticFriction);
        const float dynamicFriction = 0.5f * (ma.dynamicFriction + mb.dynamicFriction);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            btManifoldPoint& point = manifold.getContactPoint(p);
            const btVector3 relative = a.getVelocityInLocalPoint(point.getPositionWorldOnA() - a.getCenterOfMassPosition()) -
                                       b.getVelocityInLocalPoint(point.getPositionWorldOnB() - b.getCenterOfMassPosition());
            const btVector3& normal = point.m_normalWorldOnB;
            const btVector3 slip = relative - normal * normal.dot(relative);
            const bool slipping = slip.length2() > kSlipSpeed * kSlipSpeed;
            point.m_combinedFriction = slipping ? dynamicFriction : staticFriction;
            point.m_combinedRestitution = bounciness;
        }
    }
}

}  // namespace engine
