// Contacts between two cylinders resting face to face, as stacked food does. Bullet's general
// convex test finds one point per step and builds a patch over several steps, which leaves a
// disc supported on one side only; a hard landing on the other side then flips it. This test
// builds the whole patch at once from the overlap of the two faces. Cylinders that meet edge
// on, side by side or tilted apart go to Bullet's general test.
#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionConfiguration;
class btPersistentManifold;

namespace engine {

class DiscContactAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        // general: the create function Bullet would use for two cylinders.
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* general) : general_(general) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        btCollisionAlgorithmCreateFunc* general_;
    };

    DiscContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1, btCollisionAlgorithmCreateFunc* general);
    ~DiscContactAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    btPersistentManifold* manifold_ = nullptr;
    btCollisionAlgorithm* general_ = nullptr;  // shares manifold_
    bool lastWasFace_ = false;
};

}  // namespace engine
