#pragma once
// The projectile a paper clip or an electric gun fires: moved by code along its direction every
// frame, a trigger that receivers count once, back in its pool 15 s after firing.
#include "platform/core/MathTypes.h"
#include "platform/core/Routine.h"
#include "player/ItemPool.h"
#include "shell/ObjectType.h"

class Rigidbody;
class Student;

class Bullet : public ItemPool {
public:
    Ref<Rigidbody> _rgBody;  // found on this object at first use
    float speed = 3;         // units per second
    bool isFlying = false;
    Vector3 direction{0, 0, 1};
    ObjectType type = ObjectType::PaperClip;  // kind of the object that fired it
    Ref<Student> owner;
    bool IsHitted = false;
    int dame = 0;  // anger points of a hit
    int money = 0;
    Vector3 lastPos{0, 0, 0};  // position before the latest frame's move

    void Shoot(const Vector3& direction);
    // Called by the receiver it struck: stops and rests on the struck surface.
    virtual void Hit();

    void Update() override;

    Rigidbody* rgBody();

protected:
    void Freeze();
    // Live for 3 s, back in the pool 15 s after firing.
    Routine IEReturnToPool();
};
