#include "platform/physics/BulletWorld.h"

#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>

namespace {

// Beyond these the full step would find the body's box absurd and switch it off; let it.
constexpr btScalar kMaxLoneMotion = 1e5f;
constexpr btScalar kMaxLoneExtent = 1e5f;

}  // namespace

btRigidBody* BulletWorld::LoneBody(btScalar dt) const {
    if (!loneBodyShortcut || m_collisionObjects.size() != 1 || m_nonStaticRigidBodies.size() != 1)
        return nullptr;
    if (m_constraints.size() != 0 || m_actions.size() != 0 || m_predictiveManifolds.size() != 0 ||
        m_internalTickCallback || m_internalPreTickCallback || m_dispatcher1->getNumManifolds() != 0)
        return nullptr;
    btRigidBody* b = m_nonStaticRigidBodies[0];
    if (static_cast<btCollisionObject*>(b) != m_collisionObjects[0] || b->isStaticOrKinematicObject() ||
        !b->getCollisionShape())
        return nullptr;
    if (b->getLinearVelocity().length2() * dt * dt > kMaxLoneMotion * kMaxLoneMotion) return nullptr;
    btVector3 lo, hi;
    b->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    if ((hi - lo).length2() > kMaxLoneExtent * kMaxLoneExtent) return nullptr;
    return b;
}

void BulletWorld::internalSingleStepSimulation(btScalar dt) {
    if (btRigidBody* b = LoneBody(dt)) {
        ++loneBodySteps;
        StepLoneBody(*b, dt);
        return;
    }
    RefreshStaleBox();
    btDiscreteDynamicsWorld::internalSingleStepSimulation(dt);
}

void BulletWorld::solveConstraints(btContactSolverInfo& info) {
    // The engine makes no joints; with any, Bullet's own path sorts them onto their islands.
    if (m_constraints.size() != 0) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    islands_.Setup(info, *m_constraintSolver, getDebugDrawer(), getDispatcher());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islands_);
    islands_.Flush();
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

void BulletWorld::RefreshStaleBox() {
    if (!staleBox_) return;
    // Only ever the lone body; if it has left the world since, there is nothing to refresh.
    if (m_collisionObjects.findLinearSearch(staleBox_) < m_collisionObjects.size())
        updateSingleAabb(staleBox_);
    staleBox_ = nullptr;
}

void BulletWorld::StepLoneBody(btRigidBody& b, btScalar dt) {
    // Unconstrained motion: damping, and where the body would be without the solver. That guess
    // only survives the step when the body does not move on (it sleeps); nothing reads it before
    // then, so it is made at the end, and only when needed.
    b.applyDamping(dt);
    // Predictive contacts: a swept test against nothing.
    b.setHitFraction(1.f);
    staleBox_ = &b;

    // Islands: the body is an island of its own; one whose every member wants to sleep falls asleep.
    b.setIslandTag(0);
    b.setCompanionId(-1);
    b.setHitFraction(1.f);
    if (b.getActivationState() != ACTIVE_TAG && b.getActivationState() != DISABLE_DEACTIVATION)
        b.setActivationState(ISLAND_SLEEPING);

    // The solver with no contacts and no joints: external force and torque (and the gyroscopic
    // term) become velocity, as the solver body writes them back.
    if (b.isActive()) {
        const btContactSolverInfo& info = getSolverInfo();
        const btVector3 forceImpulse = b.getTotalForce() * b.getInvMass() * dt;
        btVector3 torqueImpulse = b.getTotalTorque() * b.getInvInertiaTensorWorld() * dt;
        if (b.getInvMass()) {
            const int flags = b.getFlags();
            if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
                torqueImpulse -= b.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) *
                                 b.getInvInertiaTensorWorld() * dt;
            if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
                torqueImpulse += b.computeGyroscopicImpulseImplicit_World(dt);
            if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
                torqueImpulse += b.computeGyroscopicImpulseImplicit_Body(dt);
        }
        const btVector3 none(0, 0, 0);
        const btVector3 linear = b.getLinearVelocity() + none;  // plus the solver's (empty) correction
        const btVector3 angular = b.getAngularVelocity() + none;
        b.setLinearVelocity(linear + forceImpulse);
        b.setAngularVelocity(angular + torqueImpulse);
        b.setCompanionId(-1);
    }

    // Integration: no swept test, there is nothing to hit.
    b.setHitFraction(1.f);
    if (b.isActive()) {
        btTransform predicted;
        b.predictIntegratedTransform(dt, predicted);
        b.proceedToTransform(predicted);
    } else {
        b.predictIntegratedTransform(dt, b.getInterpolationWorldTransform());
    }

    // Sleeping.
    b.updateDeactivation(dt);
    if (b.wantsSleeping()) {
        if (b.getActivationState() == ACTIVE_TAG) b.setActivationState(WANTS_DEACTIVATION);
        if (b.getActivationState() == ISLAND_SLEEPING) {
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.setLinearVelocity(btVector3(0, 0, 0));
        }
    } else if (b.getActivationState() != DISABLE_DEACTIVATION) {
        b.setActivationState(ACTIVE_TAG);
    }
}
