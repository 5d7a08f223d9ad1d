/*
 * Launches a pooled object as a physics body, or fires a pooled bullet from it, and retires thrown
 * objects on a timer. Throw starts that timer for real throws, while DoAction leaves the object
 * itself in place and hands its scoring values to the bullet.
 */
#include "player/Ball.h"

#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "player/Bullet.h"
#include "player/ObjectPools.h"

void Ball::Awake() {
    if (!_rb) _rb = GetComponent<Rigidbody>();
}

Rigidbody* Ball::body() {
    if (!_rb) _rb = GetComponent<Rigidbody>();
    return _rb.get();
}

void Ball::Freeze() {
    if (Rigidbody* rb = body()) {
        rb->velocity(vec::zero);
        rb->angularVelocity(vec::zero);
        rb->isKinematic(true);
    }
}

void Ball::Throw(const Vector3& velocity, bool isGhost) {
    _isGhost = isGhost;
    if (Rigidbody* rb = body()) {
        // Must come before the impulse, since a kinematic body does not react to forces. Clearing
        // the velocities keeps leftover motion out of the throw.
        rb->isKinematic(false);
        rb->velocity(vec::zero);
        rb->angularVelocity(vec::zero);
        rb->AddForce(velocity, ForceMode::Impulse);
    }
    // The preview's copy lives for one simulation only: its return must never run.
    if (!isGhost) StartCoroutine(IEReturnToPool());
}

void Ball::DoAction(const Vector3& direction, bool /*isGhost*/) {
    if (!IsStraght()) return;
    Bullet* bullet = ObjectPools::Instance().GetBullet(type);
    if (!bullet) return;
    bullet->owner = owner;
    // Bullets are reused, so the flag from an earlier flight has to be reset.
    bullet->IsHitted = false;
    bullet->type = type;
    bullet->dame = damage;
    bullet->money = money;
    Transform& bt = bullet->transform();
    Transform& muzzle = spawnBulletPos ? *spawnBulletPos : transform();
    // Parenting and zeroing the local position places the bullet at the muzzle; detaching then
    // lets it fly independently of the holder.
    bt.SetParent(&muzzle, true);
    bt.localPosition(vec::zero);
    bt.SetParent(nullptr, true);
    bullet->Shoot(direction);
}

Routine Ball::IEReturnToPool() {
    co_await WaitForSeconds(3);
    if (!isHitted) {
        // Recording the miss also stops a later contact from scoring.
        isHitted = true;
        Analytics::Current().LogEvent("THROW_ARC_MISS");
    }
    co_await WaitForSeconds(12);
    Freeze();
    ReturnToPool();
}
