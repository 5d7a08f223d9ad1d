#pragma once
// A loose object of the fight's room. It remembers where it started, can be caught (held without
// physics), released, thrown with an impulse and put back at its starting place; for 3 seconds
// after a throw it damages the boss the first time it touches her.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

class Collider;
class OutlineA;
class Rigidbody;
struct Collision;

class DropObject : public Component {
public:
    static constexpr float kDrag = 0.5f;
    static constexpr float kCheckTime = 3.f;
    static constexpr float kRespawnTime = 1.5f;
    static constexpr float kMoveTime = 0.7f;

    static inline int numberInPool = 15;  // immediate respawns left for the player's throws

    bool InUse = false;
    Ref<Rigidbody> _RigidBodyComponent;
    Ref<Collider> _collider;
    Ref<OutlineA> outline;
    Vector3 defaultScale{1};
    Vector3 defaultPos{0};
    bool dropChecking = false;
    bool usedByPlayer = false;
    Coroutine corStopDropChecking;
    float impulse = 3;  // the throw's strength along its direction; the scene's

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

    Collider* Collider_();
    Rigidbody* body();

    void Catch();
    void Release();
    void Drop(const Vector3& direction);
    void Respawn();
    void ResetPosition(Transform& carry, bool doMove);
    void SetOutline(bool on);

private:
    void SetColliders(bool on);
    Routine IERestoreScale();
    Routine IEStopDropChecking();
    Routine IERespawn();

    std::vector<Collider*> colliders_;
};
