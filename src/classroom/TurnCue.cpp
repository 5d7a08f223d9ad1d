#include "classroom/TurnCue.h"

#include "classroom/Boss.h"
#include "classroom/BossBehaviour.h"
#include "platform/core/Time.h"

void TurnCue::Update() {
    BossBehaviour* b = behaviour.get();
    if (!b) return;
    const double turnAt = b->PendingChangeAt();
    const bool turnDue =
        b->currentState == BossState::Teaching && turnAt >= 0 && b->pendingState() == BossState::Looking;
    const double left = turnAt - Time::time();
    // The same turn is recognised by when it is due, so one turn gets one cue however many
    // frames fall inside its last half second.
    const bool sameTurn = turnDue && turnAt == cuedTurnAt_;
    if (paused_ && !sameTurn) Resume();
    if (!turnDue || left > kLeadTime || sameTurn) return;

    cuedTurnAt_ = turnAt;
    lastCueTime_ = Time::time();
    ++cueCount_;
    if (Boss* teacher = boss.get()) teacher->PlayAudio(kSound);
    if (Animator* a = animator.get()) {
        speedBefore_ = a->speed();
        a->speed(0);
    }
    if (GameObject* h = hint.get()) h->SetActive(true);
    paused_ = true;
}

void TurnCue::Resume() {
    if (Animator* a = animator.get()) a->speed(speedBefore_);
    if (GameObject* h = hint.get()) h->SetActive(false);
    paused_ = false;
}

void TurnCue::OnDisable() {
    if (paused_) Resume();
}
