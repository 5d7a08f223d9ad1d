/*
 * Sets the animator triggers for the boss model's gestures, and does nothing when there is no
 * animator. The lookup result is kept after the first success.
 */
#include "bossfight/BF1BossAnimation.h"

Animator* BF1BossAnimation::animator() {
    if (!_animator) _animator = GetComponent<Animator>();
    return _animator.get();
}

void BF1BossAnimation::BeAttacked() {
    if (Animator* a = animator()) a->SetTrigger("BeAttacked");
}
void BF1BossAnimation::Angry() {
    if (Animator* a = animator()) a->SetTrigger("Angry");
}
void BF1BossAnimation::Attack(int id) {
    Animator* a = animator();
    if (!a) return;
    // The index is set before the trigger, so the transition it fires sees the new value.
    a->SetInteger("AttackIndex", id);
    a->SetTrigger("Attack");
}
void BF1BossAnimation::Dead() {
    if (Animator* a = animator()) a->SetTrigger("Dead");
}
void BF1BossAnimation::Idle() {
    if (Animator* a = animator()) a->SetTrigger("Idle");
}
