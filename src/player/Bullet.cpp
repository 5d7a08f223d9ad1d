#include "player/Bullet.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

Rigidbody* Bullet::rgBody() {
    if (!_rgBody) _rgBody = GetComponent<Rigidbody>();
    return _rgBody.get();
}

void Bullet::Freeze() {
    if (Rigidbody* rb = rgBody()) {
        rb->velocity(vec::zero);
        rb->angularVelocity(vec::zero);
        rb->isKinematic(true);
    }
}

void Bullet::Shoot(const Vector3& dir) {
    direction = dir;
    isFlying = true;
    lastPos = transform().position();
    StartCoroutine(IEReturnToPool());
}

void Bullet::Update() {
    if (!isFlying) return;
    Transform& t = transform();
    lastPos = t.position();
    t.position(lastPos + direction * speed * Time::deltaTime());
}

void Bullet::Hit() {
    isFlying = false;
    Freeze();
    RaycastHit surface;
    // The step that found the contact may have carried the bullet into the surface: put it back on.
    // Triggers are looked through: the bullet's own collider is one, just ahead of lastPos.
    if (Physics::Raycast(lastPos, direction, surface, speed * Time::fixedDeltaTime(),
                         Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        transform().position(surface.point());
}

Routine Bullet::IEReturnToPool() {
    co_await WaitForSeconds(3);
    IsHitted = true;  // a late contact no longer scores
    co_await WaitForSeconds(12);
    Freeze();
    ReturnToPool();
}
