#pragma once
// A prank object a pupil holds and uses: thrown in an arc as a physics body, fired from as a gun, or
// used in place, depending on its kind. Pooled; retired with ReturnToPool(), never destroyed.
//
// Receivers (the teacher, the boss) read type, damage, money and owner, and count an object only
// while isHitted is false, setting it and calling Hit() when they do.
#include "platform/core/MathTypes.h"
#include "platform/core/Routine.h"
#include "player/ItemPool.h"
#include "shell/ObjectType.h"

class Rigidbody;
class Student;
class Transform;

class Ball : public ItemPool {
public:
    ObjectType type = ObjectType::PaperBall;  // set in the template
    Ref<Student> owner;                       // the pupil holding or having used it
    Ref<Rigidbody> _rb;                       // set in the template; else the one on this object
    bool _isGhost = false;                    // the trajectory preview's throwaway copy
    bool isHitted = false;                    // scored, or its miss was recorded: counts no more
    int damage = 0;                           // anger points of a hit
    Ref<Transform> spawnBulletPos;            // muzzle: where shots start and which way they go
    Ref<Transform> target;                    // what it goes after (the teacher); the mouse uses it
    int money = 0;                            // coins of a hit

    // Kind rules shared by every holder.
    static bool IsStraght(ObjectType t) { return t == ObjectType::PaperClip || t == ObjectType::ElectricGun; }
    static bool HaveTrajectory(ObjectType t) { return t != ObjectType::Diaper && t != ObjectType::FireBox; }
    static bool IsDropable(ObjectType t) { return !IsStraght(t) && HaveTrajectory(t); }
    bool IsStraght() const { return IsStraght(type); }
    bool HaveTrajectory() const { return HaveTrajectory(type); }
    bool IsDropable() const { return IsDropable(type); }

    void Awake() override;

    // Launches it as a physics body with an instantaneous impulse; a real throw starts the return
    // routine, a ghost (the preview's copy) never does.
    void Throw(const Vector3& velocity, bool isGhost);
    // Shooting kinds fire one bullet along `direction`; other kinds do nothing.
    void DoAction(const Vector3& direction, bool isGhost);
    // In-place kinds (diaper, fire box) override it.
    virtual void DoSpecialAction() {}
    // Called by the receiver when it scores.
    virtual void Hit() {}

    // Zeroes the body's velocities and makes it kinematic again (as it is while held).
    void Freeze();
    Rigidbody* body();

protected:
    // Miss at 3 s ("THROW_ARC_MISS" once), back in the pool 15 s after the throw.
    virtual Routine IEReturnToPool();
};
