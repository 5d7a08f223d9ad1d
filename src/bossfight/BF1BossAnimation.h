#pragma once
// The animator driver of the transformed boss model: her hurt, angry, attack, death and idle
// gestures as triggers of the model's animator (the attack picks its clip by "AttackIndex").
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

class BF1BossAnimation : public Component {
public:
    static constexpr int kSmash = 0;
    static constexpr int kCast = 1;

    void BeAttacked();
    void Angry();
    void Attack(int id);
    void Dead();
    void Idle();

    // Found on this object at first use; null when the model has none.
    Animator* animator();

private:
    Ref<Animator> _animator;
};
