#pragma once
// Private to the physics module: the Bullet dynamics world of one scene. A world holding nothing
// but one dynamic body (the throw preview's ghost in its own "Simulation" world) has nothing that
// body could meet, so its step skips the broadphase, the islands, the solver and the swept tests
// and runs only what those would have done to the body: the same calls in the same order, so the
// path is the full step's to the bit.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "platform/physics/BulletIslandBatch.h"

class BulletWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    bool loneBodyShortcut = true;
    uint64_t loneBodySteps = 0;  // steps that took the shortcut

    // The shortcut leaves the body's broadphase box where it was; queries bring it up to date first.
    void RefreshStaleBox();

    // Room for this many awake bodies and touching pairs in one solve, made with the world.
    void ReserveIslands(int bodies, int manifolds) { islands_.Reserve(bodies, manifolds); }

protected:
    void internalSingleStepSimulation(btScalar dt) override;
    void solveConstraints(btContactSolverInfo& info) override;

private:
    btRigidBody* LoneBody(btScalar dt) const;
    void StepLoneBody(btRigidBody& b, btScalar dt);

    btRigidBody* staleBox_ = nullptr;
    BulletIslandBatch islands_;
};
