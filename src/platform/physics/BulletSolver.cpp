#include "platform/physics/BulletSolver.h"

BulletSolver::BulletSolver(int contacts) {
    const int bodies = contacts / 2 + 1;
    const int joints = 16;  // the engine makes no joints; Bullet may still ask for a few rows
    m_tmpSolverBodyPool.reserve(bodies);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    // One friction row per contact in the solver mode the worlds use (no rolling friction).
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
    m_tmpSolverNonContactConstraintPool.reserve(joints);
    m_tmpConstraintSizesPool.reserve(joints);
    m_orderTmpConstraintPool.reserve(2 * contacts);  // twice over when two friction directions
    m_orderNonContactConstraintPool.reserve(joints);
    m_orderFrictionConstraintPool.reserve(2 * contacts);
    m_kinematicBodyUniqueIdToSolverBodyTable.reserve(bodies);
}
