/*
 * Gathers small islands and passes them to the solver in one call. processIsland appends an
 * island's pointers to two lists, and Flush hands both to solveGroup and empties them. Setup has
 * to come first, because both go through the pointers it stores.
 */
#include "platform/physics/BulletIslandBatch.h"

void BulletIslandBatch::Reserve(int bodies, int manifolds) {
    bodies_.reserve(bodies);
    manifolds_.reserve(manifolds);
}

void BulletIslandBatch::Setup(btContactSolverInfo& info, btConstraintSolver& solver, btIDebugDraw* draw,
                              btDispatcher* dispatcher) {
    info_ = &info;
    solver_ = &solver;
    draw_ = draw;
    dispatcher_ = dispatcher;
}

void BulletIslandBatch::processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                      int numManifolds, int islandId) {
    // A world that does not split islands hands everything over at once.
    if (islandId < 0 || info_->m_minimumSolverBatchSize <= 1) {
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, nullptr, 0, *info_, draw_, dispatcher_);
        return;
    }
    for (int i = 0; i < numBodies; ++i) bodies_.push_back(bodies[i]);
    for (int i = 0; i < numManifolds; ++i) manifolds_.push_back(manifolds[i]);
    // Whole islands are added before this test, so none is split between calls. With a minimum of
    // 128, islands of 100 and 28 manifolds still wait; one manifold more sends them.
    if (manifolds_.size() > info_->m_minimumSolverBatchSize) Flush();
}

void BulletIslandBatch::Flush() {
    // An empty list has no element 0 to point at, so it goes as null with a count of zero.
    btCollisionObject** bodies = bodies_.size() ? &bodies_[0] : nullptr;
    btPersistentManifold** manifolds = manifolds_.size() ? &manifolds_[0] : nullptr;
    solver_->solveGroup(bodies, bodies_.size(), manifolds, manifolds_.size(), nullptr, 0, *info_, draw_, dispatcher_);
    // Only the size drops to zero; the storage stays for the next batch.
    bodies_.resizeNoInitialize(0);
    manifolds_.resizeNoInitialize(0);
}
