#pragma once
// Private to the physics module: gathers a world's islands into batches for the contact solver,
// as Bullet's own island callback does (islands are joined until a batch holds more manifolds
// than the solver info's minimum batch size), with its lists sized up front: Bullet's grow at
// every new peak of awake bodies, which deep into a game means a heap call mid-frame.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

class BulletIslandBatch final : public btSimulationIslandManager::IslandCallback {
public:
    void Reserve(int bodies, int manifolds);
    void Setup(btContactSolverInfo& info, btConstraintSolver& solver, btIDebugDraw* draw, btDispatcher* dispatcher);
    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                       int numManifolds, int islandId) override;
    // Solves what is gathered; once more after the last island.
    void Flush();

private:
    btContactSolverInfo* info_ = nullptr;
    btConstraintSolver* solver_ = nullptr;
    btIDebugDraw* draw_ = nullptr;
    btDispatcher* dispatcher_ = nullptr;
    btAlignedObjectArray<btCollisionObject*> bodies_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
};
