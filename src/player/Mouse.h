#pragma once
// Thrown like a ball; once it lands on the floor it runs after the teacher. Back in its pool 6 s
// after the throw.
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/Ball.h"

class NavMeshAgent;

class Mouse : public Ball {
public:
    Ref<NavMeshAgent> _agent;  // looked up on this object at first use; off while held and thrown

    NavMeshAgent* agent();
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

protected:
    Routine IEReturnToPool() override;

private:
    void Chase();
    Routine IEChase();
    void StopRunning();

    Coroutine corChase_;    // one chain refreshes the destination, however often it bounces
    bool running_ = false;  // on the floor, walked by its agent
    bool templateGravity_ = true;
};
