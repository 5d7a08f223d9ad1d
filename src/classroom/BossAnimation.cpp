/*
 * Turns gesture calls into Animator parameters and routes clip events back to whatever callbacks
 * the character's logic has set. Requests go out through the lazily found animator, and do nothing
 * without one; events come in as messages registered in the constructor and end in Run.
 */
#include "classroom/BossAnimation.h"

BossAnimation::BossAnimation() {
    RegisterMessage("OnAttackComplete", [this] { OnAttackComplete(); });
    RegisterMessage("OnAttack2Complete", [this] { OnAttack2Complete(); });
    RegisterMessage("OnWaveComplete", [this] { OnWaveComplete(); });
    RegisterMessage("OnSpawnBall", [this] { OnSpawnBall(); });
    RegisterMessage("OnThrowBall", [this] { OnThrowBall(); });
    RegisterMessage("OnChangeBoss", [this] { OnChangeBoss(); });
    // This event only runs its callback; it does not set the Walk parameter itself.
    RegisterMessage("PlayWalkAnim", [this] { PlayWalkAnim(); });
}

Animator* BossAnimation::animator() {
    // A failed lookup is not cached, so the next call searches again.
    if (!_animator) _animator = GetComponent<Animator>();
    return _animator.get();
}

void BossAnimation::Run(const std::function<void()>& action) {
    // Calling an empty std::function would throw, so an event nobody listens to ends here.
    if (!action) return;
    // A copy runs, so the callback may replace or clear its own field.
    std::function<void()> run = action;
    run();
}

void BossAnimation::SetTrigger(std::string_view name) {
    if (Animator* a = animator()) a->SetTrigger(name);
}

void BossAnimation::Walk(bool walk) {
    // Unlike a trigger, a bool holds until cleared, so each Walk(true) needs a later Walk(false).
    if (Animator* a = animator()) a->SetBool("Walk", walk);
}

void BossAnimation::Teach(bool teach) {
    if (Animator* a = animator()) a->SetBool("Teach", teach);
}

void BossAnimation::Panic(bool panic) {
    if (Animator* a = animator()) a->SetBool("Panic", panic);
}

void BossAnimation::Attack() {
    // The index goes first, so the attack transition sees which attack it is.
    if (Animator* a = animator()) {
        a->SetInteger("AttackIndex", 0);
        a->SetTrigger("Attack");
    }
}

void BossAnimation::SpecialAttack() {
    if (Animator* a = animator()) {
        // Both attacks fire the same trigger; only the index, 0 or 1, tells them apart.
        a->SetInteger("AttackIndex", 1);
        a->SetTrigger("Attack");
    }
}

// Standing up is its own trigger; a pending sit-down is left alone.
void BossAnimation::Sit(bool sit) {
    SetTrigger(sit ? "SitDown" : "StandUp");
}

void BossAnimation::LookLeft() {
    SetTrigger("Left");
}
void BossAnimation::LookRight() {
    SetTrigger("Right");
}
void BossAnimation::LookArround() {
    SetTrigger("LookArround");
}
void BossAnimation::Scold() {
    SetTrigger("Scold");
}
void BossAnimation::Vomit() {
    SetTrigger("Vomit");
}
void BossAnimation::ReadBook() {
    // The parameter is "Read", not the method's name.
    SetTrigger("Read");
}
void BossAnimation::Wave() {
    SetTrigger("Wave");
}
void BossAnimation::HandUp() {
    SetTrigger("HandUp");
}
void BossAnimation::Throw() {
    SetTrigger("Throw");
}
void BossAnimation::ChangeBoss() {
    SetTrigger("ChangeBoss");
}
