// Bullet's dynamics world with its parts, combining each contact's friction and bounciness from
// the two bodies' materials before every solve (Bullet alone knows one friction per body).
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/ConstraintSolver/btNNCGConstraintSolver.h>
#include <memory>
#include <cstdlib>

namespace engine {

// Built before the world that points at them, and destroyed after it.
struct BulletParts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver{getenv("DBG_NNCG") ? new btNNCGConstraintSolver() : new btSequentialImpulseConstraintSolver()};
};

class BulletWorld final : private BulletParts, public btDiscreteDynamicsWorld {
public:
    BulletWorld();

    btCollisionDispatcher& collisionDispatcher() { return dispatcher; }

protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    void combineMaterials();
};

}  // namespace engine
