#include "engine/physics/bullet_world.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/body.h"
#include <cstdlib>

namespace engine {
namespace {

// Contacts slipping slower than this are held by static friction rather than braked by dynamic.
constexpr float kSlipSpeed = 0.05f;

}  // namespace

BulletWorld::BulletWorld()
    : BulletParts(), btDiscreteDynamicsWorld(&dispatcher, &broadphase, solver.get(), &configuration) {
    // Flat items resting on each other get a full contact patch at once instead of one point
    // per step, so a fresh landing does not rock.
    configuration.setConvexConvexMultipointIterations();
    // Push overlapping bodies apart by moving them, never by giving them speed: a hard landing
    // would otherwise bounce the whole stack.
    getSolverInfo().m_splitImpulse = 1;
    getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    if (getenv("DBG_WARM")) getSolverInfo().m_warmstartingFactor = atof(getenv("DBG_WARM"));
    if (getenv("DBG_NOWARM")) getSolverInfo().m_solverMode &= ~SOLVER_USE_WARMSTARTING;
    if (getenv("DBG_SPLIT")) getSolverInfo().m_splitImpulsePenetrationThreshold = atof(getenv("DBG_SPLIT"));
    if (getenv("DBG_CCDPEN")) getDispatchInfo().m_allowedCcdPenetration = atof(getenv("DBG_CCDPEN"));
    if (getenv("DBG_TURNERP")) getSolverInfo().m_splitImpulseTurnErp = atof(getenv("DBG_TURNERP"));
    if (getenv("DBG_RAND")) getSolverInfo().m_solverMode |= SOLVER_RANDMIZE_ORDER;
    if (getenv("DBG_RESID")) getSolverInfo().m_leastSquaresResidualThreshold = atof(getenv("DBG_RESID"));
    if (getenv("DBG_CBT")) gContactBreakingThreshold = atof(getenv("DBG_CBT"));
    if (getenv("DBG_ERP2")) getSolverInfo().m_erp2 = atof(getenv("DBG_ERP2"));
    if (getenv("DBG_NOMULTI")) configuration.setConvexConvexMultipointIterations(0, 3);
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
        const PhysicsMaterial& ma = Body::of(a).material;
        const PhysicsMaterial& mb = Body::of(b).material;
        const float bounciness = 0.5f * (ma.bounciness + mb.bounciness);
        const float staticFriction = 0.5f * (ma.staticFriction + mb.staticFriction);
        const float dynamicFriction = 0.5f * (ma.dynamicFriction + mb.dynamicFriction);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            btManifoldPoint& point = manifold.getContactPoint(p);
            const btVector3 relative =
                a.getVelocityInLocalPoint(point.getPositionWorldOnA() - a.getCenterOfMassPosition()) -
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
