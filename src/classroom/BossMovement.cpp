#include "classroom/BossMovement.h"

#include "classroom/Boss.h"
#include "classroom/BossAnimation.h"
#include "classroom/BossBehaviour.h"
#include "classroom/Student.h"
#include "platform/core/Random.h"
#include "platform/nav/Navigation.h"
#include "platform/tween/Tweens.h"
#include "shell/StringConst.h"

namespace {
constexpr float kLookLeftYaw = 135.f;
constexpr float kLookRightYaw = 225.f;
constexpr float kFaceClassYaw = 180.f;
constexpr float kSweepTime = 1.f;
constexpr float kScoldLookDrop = 0.15f;  // she looks at the pupil's chest, not the top of the head
}  // namespace

NavMeshAgent* BossMovement::agent() {
    if (!_agent) _agent = GetComponent<NavMeshAgent>();
    return _agent.get();
}

void BossMovement::UpdateMovement() {
    NavMeshAgent* a = agent();
    if (!a || a->pathPending() || a->isStopped()) return;
    if (a->remainingDistance() > a->stoppingDistance()) return;
    if (a->hasPath() && a->velocity() != Vector3(0, 0, 0)) return;
    BossBehaviour* behaviour = bossBehaviour.get();
    if (!behaviour) return;
    if (behaviour->currentState != BossState::HitSpecial) {
        OnCompleteAiPath();
        return;
    }
    // While she vomits she stays put until the vomiting is over; the vomit timer ends the special.
    if (vomiting_) return;
    if (countPanicTime >= kPanicRuns) {
        if (BossAnimation* anim = bossAnimation.get()) anim->Panic(false);
        if (Boss* b = boss.get()) b->OnHitSpecialComplete();
        return;
    }
    ++countPanicTime;
    a->isStopped(false);
    a->SetDestination(GetRandomPosition());
}

void BossMovement::OnCompleteAiPath() {
    if (BossAnimation* anim = bossAnimation.get()) anim->Walk(false);
    BossBehaviour* behaviour = bossBehaviour.get();
    switch (behaviour->previousState) {
        case BossState::Finding:
            behaviour->ChangeState(BossState::LookingArroundAtPlayerPos);
            break;
        case BossState::Chase:
            if (Boss* b = boss.get()) b->Attack();
            break;
        case BossState::Attack:
        case BossState::LookingArroundAtPlayerPos:
        case BossState::HitSpecial:
            behaviour->ChangeState(BossState::Teaching);
            break;
        default:
            break;
    }
}

Vector3 BossMovement::GetRandomPosition() {
    const Vector3 point = Random::insideUnitSphere() * kPanicRadius;
    NavMeshHit hit;
    if (Navigation::SamplePosition(point, hit, kPanicSampleDistance)) return hit.position;
    return point;
}

void BossMovement::TurnToYaw(float yaw, float duration, std::function<void()> then) {
    Tween t = Tweens::Rotate(transform(), {0, yaw, 0}, duration);
    if (then) t.OnComplete(std::move(then));
}

void BossMovement::Teach() {
    if (BossAnimation* anim = bossAnimation.get()) anim->Teach(true);
    Tweens::Kill(transform());  // a new turn replaces whatever turn was still playing
    TurnToYaw(0, kTurnTime);
}

void BossMovement::Looking() {
    Tweens::Kill(transform());
    // The gaze sweep: face the class, look left, then right across it.
    TurnToYaw(kFaceClassYaw, kTurnTime, [self = Ref<BossMovement>(this)] {
        if (!self) return;
        self->TurnToYaw(kLookLeftYaw, kTurnTime, [self] {
            if (self) self->TurnToYaw(kLookRightYaw, kSweepTime);
        });
    });
}

void BossMovement::SetOff(bool unStop) {
    Tweens::Kill(transform());  // walking turns her; an old turn must not fight it
    NavMeshAgent* a = agent();
    if (a && unStop) a->isStopped(false);
    if (BossAnimation* anim = bossAnimation.get()) anim->Teach(false);
    // The destination is where the pupil is now; she does not follow a pupil who moves on.
    if (Student* pupil = target.get(); a && pupil) a->SetDestination(pupil->transform().position());
    if (BossBehaviour* b = bossBehaviour.get()) b->ChangeState(BossState::Moving);
}

void BossMovement::Finding() {
    SetOff(true);
}

void BossMovement::Chase() {
    // Catching a pupil cuts a sit or a vomit short (without their closing steps).
    StopAllCoroutines();
    sitting_ = false;
    vomiting_ = false;
    if (Student* pupil = target.get()) pupil->PlayAudio(StringConst::SOUND_STUDENT_SCARED);
    SetOff(true);
}

void BossMovement::Move() {
    if (BossAnimation* anim = bossAnimation.get()) anim->Walk(true);
}

void BossMovement::Scold() {
    Student* pupil = target.get();
    if (!pupil) {
        if (BossAnimation* anim = bossAnimation.get()) anim->Scold();
        return;
    }
    Tweens::Kill(transform());
    const Vector3 point = pupil->transform().position() - Vector3(0, kScoldLookDrop, 0);
    Tweens::LookAt(transform(), point, kTurnTime).OnComplete([self = Ref<BossMovement>(this)] {
        if (!self) return;
        if (BossAnimation* anim = self->bossAnimation.get()) anim->Scold();
    });
}

void BossMovement::TurnBackTeachingPos() {
    NavMeshAgent* a = agent();
    // She walks back even when a sit left the agent stopped; a sit still in progress un-stops her
    // itself when she stands up.
    if (a && !sitting_) a->isStopped(false);
    if (Transform* place = teachingPos.get(); a && place) a->SetDestination(place->position());
    if (BossBehaviour* b = bossBehaviour.get()) b->ChangeState(BossState::Moving);
}

void BossMovement::Sit() {
    if (NavMeshAgent* a = agent()) a->isStopped(true);
    if (Boss* b = boss.get()) b->IsImmortal = true;
    if (BossAnimation* anim = bossAnimation.get()) anim->Sit(true);
    if (corSit_) StopCoroutine(corSit_);
    sitting_ = true;
    corSit_ = StartCoroutine(IESit());
}

Routine BossMovement::IESit() {
    co_await WaitForSeconds(kSitTime);
    corSit_ = {};
    sitting_ = false;
    if (Boss* b = boss.get()) b->IsImmortal = false;
    if (BossAnimation* anim = bossAnimation.get()) anim->Sit(false);
    BossBehaviour* behaviour = bossBehaviour.get();
    if (behaviour && behaviour->currentState == BossState::Moving)
        if (NavMeshAgent* a = agent()) a->isStopped(false);
}

void BossMovement::HitSpecial(ObjectType type) {
    if (type == ObjectType::Diaper) {
        if (BossAnimation* anim = bossAnimation.get()) anim->Vomit();
        vomiting_ = true;
        StartCoroutine(IEVomit());
        return;
    }
    countPanicTime = 1;
    if (BossAnimation* anim = bossAnimation.get()) anim->Panic(true);
    if (NavMeshAgent* a = agent()) {
        a->isStopped(false);
        a->SetDestination(GetRandomPosition());
    }
}

Routine BossMovement::IEVomit() {
    co_await WaitForSeconds(kVomitTime);
    vomiting_ = false;
    if (Boss* b = boss.get()) b->OnHitSpecialComplete();
}
