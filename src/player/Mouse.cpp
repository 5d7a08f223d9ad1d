#include "player/Mouse.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "shell/GameLayers.h"

NavMeshAgent* Mouse::agent() {
    if (!_agent) _agent = GetComponent<NavMeshAgent>();
    return _agent.get();
}

void Mouse::Awake() {
    Ball::Awake();
    if (Rigidbody* rb = body()) templateGravity_ = rb->useGravity();
}

void Mouse::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || other->layer() != GameLayers::Ground) return;
    if (NavMeshAgent* a = agent()) a->enabled(true);
    // From here its agent walks it. The body stays simulated, so touching the teacher still reports
    // a contact, but it no longer falls or slides: the agent's moves are the only ones it makes.
    if (!running_) {
        running_ = true;
        if (Rigidbody* rb = body()) {
            rb->useGravity(false);
            rb->velocity(vec::zero);
            rb->angularVelocity(vec::zero);
        }
    }
    if (!corChase_) Chase();
}

void Mouse::FixedUpdate() {
    if (!running_) return;
    if (Rigidbody* rb = body()) {
        // Contacts push it; left alone those pushes would fight the agent.
        rb->velocity(vec::zero);
        rb->angularVelocity(vec::zero);
    }
}

void Mouse::StopRunning() {
    running_ = false;
    if (Rigidbody* rb = body()) rb->useGravity(templateGravity_);
}

void Mouse::Chase() {
    if (NavMeshAgent* a = agent(); a && a->enabled() && target) {
        a->isStopped(false);
        a->SetDestination(target->position());
    }
    corChase_ = StartCoroutine(IEChase());
}

Routine Mouse::IEChase() {
    co_await WaitForSeconds(0.1f);
    corChase_ = {};
    Chase();
}

Routine Mouse::IEReturnToPool() {
    co_await WaitForSeconds(3);
    if (!isHitted) {
        isHitted = true;
        Analytics::Current().LogEvent("THROW_ARC_MISS");
    }
    co_await WaitForSeconds(3);
    Freeze();
    StopRunning();
    if (NavMeshAgent* a = agent()) {
        if (a->enabled()) a->isStopped(true);
        a->enabled(false);
    }
    ReturnToPool();  // also ends every chase chain
}
