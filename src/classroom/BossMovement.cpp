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

std::string_view BossMovement::MissingWiring() {
    if (!boss) return "BossMovement.boss";
    if (!bossBehaviour) return "BossMovement.bossBehaviour";
    if (!bossAnimation) return "BossMovement.bossAnimation";
    if (!agent()) return "a NavMeshAgent";
    return {};
}

void BossMovement::UpdateMovement() {
    NavMeshAgent& a = *agent();
    if (a.pathPending() || a.isStopped()) return;
    if (a.remainingDistance() > a.stoppingDistance()) return;
    if (a.hasPath() && a.velocity() != Vector3(0, 0, 0)) return;
    if (bossBehaviour->currentState != BossState::HitSpecial) {
        OnCompleteAiPath();
        return;
    }
    // While she vomits she stays put until the vomiting is over; the vomit timer ends the special.
    if (vomiting_) return;
    if (countPanicTime >= kPanicRuns) {
        bossAnimation->Panic(false);
        boss->OnHitSpecialComplete();
        return;
    }
    ++countPanicTime;
    a.isStopped(false);
    a.SetDestination(GetRandomPosition());
}

void BossMovement::OnCompleteAiPath() {
    bossAnimation->Walk(false);
    BossBehaviour& behaviour = *bossBehaviour;
    switch (behaviour.previousState) {
        case BossState::Finding:
            behaviour.ChangeState(BossState::LookingArroundAtPlayerPos);
            break;
        case BossState::Chase:
            boss->Attack();
            break;
        case BossState::Attack:
        case BossState::LookingArroundAtPlayerPos:
        case BossState::HitSpecial:
            behaviour.ChangeState(BossState::Teaching);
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
    bossAnimation->Teach(true);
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
    NavMeshAgent& a = *agent();
    if (unStop) a.isStopped(false);
    bossAnimation->Teach(false);
    // The destination is where the pupil is now; she does not follow a pupil who moves on.
    if (Student* pupil = target.get()) a.SetDestination(pupil->transform().position());
    bossBehaviour->ChangeState(BossState::Moving);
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
    bossAnimation->Walk(true);
}

void BossMovement::Scold() {
    Student* pupil = target.get();
    if (!pupil) {
        bossAnimation->Scold();
        return;
    }
    Tweens::Kill(transform());
    const Vector3 point = pupil->transform().position() - Vector3(0, kScoldLookDrop, 0);
    Tweens::LookAt(transform(), point, kTurnTime).OnComplete([self = Ref<BossMovement>(this)] {
        if (self) self->bossAnimation->Scold();
    });
}

void BossMovement::TurnBackTeachingPos() {
    NavMeshAgent& a = *agent();
    // She walks back even when a sit left the agent stopped; a sit still in progress un-stops her
    // itself when she stands up.
    if (!sitting_) a.isStopped(false);
    if (Transform* place = teachingPos.get()) a.SetDestination(place->position());
    bossBehaviour->ChangeState(BossState::Moving);
}

void BossMovement::Sit() {
    agent()->isStopped(true);
    boss->IsImmortal = true;
    bossAnimation->Sit(true);
    if (corSit_) StopCoroutine(corSit_);
    sitting_ = true;
    corSit_ = StartCoroutine(IESit());
}

Routine BossMovement::IESit() {
    co_await WaitForSeconds(kSitTime);
    corSit_ = {};
    sitting_ = false;
    boss->IsImmortal = false;
    bossAnimation->Sit(false);
    if (bossBehaviour->currentState == BossState::Moving) agent()->isStopped(false);
}

void BossMovement::HitSpecial(ObjectType type) {
    if (type == ObjectType::Diaper) {
        bossAnimation->Vomit();
        vomiting_ = true;
        StartCoroutine(IEVomit());
        return;
    }
    countPanicTime = 1;
    bossAnimation->Panic(true);
    NavMeshAgent& a = *agent();
    a.isStopped(false);
    a.SetDestination(GetRandomPosition());
}

Routine BossMovement::IEVomit() {
    co_await WaitForSeconds(kVomitTime);
    vomiting_ = false;
    boss->OnHitSpecialComplete();
}
