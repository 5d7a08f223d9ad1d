#include "player/WaterBall.h"

#include "platform/physics/Rigidbody.h"
#include "player/Effects.h"

void WaterBall::Hit() {
    if (!hitFx) return;
    if (Rigidbody* rb = body()) rb->isKinematic(true);  // bursts where it struck
    if (GameObject* m = model.get()) m->SetActive(false);
    Effects::Play(hitFx);
}

void WaterBall::ReturnToPool() {
    Ball::ReturnToPool();
    // The next use shows an intact balloon.
    if (GameObject* m = model.get()) m->SetActive(true);
    if (Rigidbody* rb = body()) rb->isKinematic(true);
}
