/*
 * An object passes from rest to held to thrown by switching its body and colliders together. Drop
 * releases it, pushes it and opens a window in which touching the boss counts. The first touch
 * closes that window and cancels its timer; otherwise the timer closes it and starts the respawn.
 * The InUse flag covers only the time between Catch and Release.
 */
#include "bossfight/DropObject.h"

#include "bossfight/BF1Boss.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "player/OutlineA.h"

Collider* DropObject::Collider_() {
    if (!_collider) _collider = GetComponent<Collider>();
    return _collider.get();
}

Rigidbody* DropObject::body() {
    if (!_RigidBodyComponent) _RigidBodyComponent = GetComponent<Rigidbody>();
    return _RigidBodyComponent.get();
}

void DropObject::Awake() {
    outline = GetComponent<OutlineA>();
    defaultScale = transform().localScale();
    defaultPos = transform().position();
    colliders_.reserve(4);
}

void DropObject::SetOutline(bool on) {
    if (OutlineA* o = outline.get()) {
        if (on)
            o->Register();
        else
            o->Unregister();
    }
}

void DropObject::SetColliders(bool on) {
    colliders_.clear();
    // The list is refilled at each call, so all colliders on the object are switched, and the room
    // reserved in Awake is reused.
    gameObject().GetComponents<Collider>(colliders_);
    for (Collider* c : colliders_) c->enabled(on);
}

void DropObject::Catch() {
    InUse = true;
    if (Rigidbody* rb = body()) {
        rb->useGravity(false);
        // A kinematic body ignores forces and gravity, so the object stays where its holder puts
        // it.
        rb->isKinematic(true);
        SetColliders(false);
    }
}

void DropObject::Release() {
    StartCoroutine(IERestoreScale());
    SetColliders(true);
    if (Rigidbody* rb = body()) {
        rb->useGravity(true);
        rb->isKinematic(false);
        rb->collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    }
    InUse = false;
}

Routine DropObject::IERestoreScale() {
    co_await WaitForFixedUpdate();
    transform().localScale(defaultScale);
}

void DropObject::Drop(const Vector3& direction) {
    // Release must come first: it makes the body dynamic again, and an impulse on a kinematic one
    // would be lost. The direction is not normalised, so its length scales the throw.
    Release();
    if (Rigidbody* rb = body()) {
        rb->drag(kDrag);
        rb->AddForce(direction * impulse, ForceMode::Impulse);
    }
    dropChecking = true;
    if (gameObject().activeInHierarchy()) {
        // A new throw within the 3 seconds restarts the window; the old timer would otherwise
        // close it early.
        StopCoroutine(corStopDropChecking);
        corStopDropChecking = StartCoroutine(IEStopDropChecking());
    }
}

Routine DropObject::IEStopDropChecking() {
    co_await WaitForSeconds(kCheckTime);
    corStopDropChecking = {};
    dropChecking = false;
    // Continuous detection, set in Release against passing through things at speed, is dropped
    // once the window ends. With no touch of the boss, the object is back 4.5 s after the throw: 3
    // s here and 1.5 s in IERespawn.
    if (Rigidbody* rb = body()) rb->collisionDetectionMode(CollisionDetectionMode::Discrete);
    StartCoroutine(IERespawn());
}

void DropObject::Respawn() {
    StartCoroutine(IERespawn());
}

Routine DropObject::IERespawn() {
    co_await WaitForSeconds(kRespawnTime);
    usedByPlayer = false;
    transform().position(defaultPos);
}

// Goes to the carry point, not to the starting place. With doMove it glides to the pose read at
// the call and does not follow a carry point that moves meanwhile.
void DropObject::ResetPosition(Transform& carry, bool doMove) {
    if (!doMove) {
        transform().SetPositionAndRotation(carry.position(), carry.rotation());
        return;
    }
    Tweens::Move(transform(), carry.position(), kMoveTime).SetEase(Ease::OutSine);
    Tweens::Rotate(transform(), quat::ToEuler(carry.rotation()), kMoveTime).SetEase(Ease::OutSine);
}

void DropObject::OnCollisionEnter(const Collision& collision) {
    if (!dropChecking) return;
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Boss")) return;
    StopCoroutine(corStopDropChecking);
    corStopDropChecking = {};
    // Closed before the boss is told, so a bounce against her cannot count twice.
    dropChecking = false;
    if (BF1Boss* boss = other->GetComponent<BF1Boss>()) boss->BeAttacked();
}
