// Bullet's dynamics world with its parts, tuned for stacking thin items, and combining each
// contact's friction and bounciness from the two bodies' materials before every solve (Bullet
// alone knows one friction per body).
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/physics/disc_contact.h"

namespace engine {

// Built before the world that points at them, and destroyed after it.
struct BulletParts {
    btDefaultCollisionConfiguration configuration;
    DiscContactAlgorithm::CreateFunc discContacts{
        configuration.getCollisionAlgorithmCreateFunc(CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE)};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
};

class BulletWorld final : private BulletParts, public btDiscreteDynamicsWorld {
public:
    explicit BulletWorld(int solverIterations);

    btCollisionDispatcher& collisionDispatcher() { return dispatcher; }

protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    void combineMaterials();
};

}  // namespace engine
