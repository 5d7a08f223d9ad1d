/*
 * Carries out the boss's two attacks as chains of tweens and timed coroutines. DoSkill1 resets the
 * club, flies it to the target, swings it and puts it away, each stage started by the end of the
 * one before. DoSkill2 copies its targets and starts a coroutine per rocket, which shows a marker,
 * waits and launches. Both aim at positions taken at the start, so a fighter who moves is not
 * followed.
 */
#include "bossfight/BF1BossSkill.h"

#include <algorithm>

#include "bossfight/BF1Boss.h"
#include "bossfight/BF1BossAnimation.h"
#include "bossfight/BF1BossSkillObject.h"
#include "bossfight/Rocket.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweens.h"
#include "player/Effects.h"
#include "player/ItemPool.h"
#include "player/ItemPoolManager.h"
#include "shell/SoundManager.h"

namespace {
BF1BossAnimation* BossModel(const Ref<BF1Boss>& boss) {
    BF1Boss* b = boss.get();
    return b ? b->bossAnimChange.get() : nullptr;
}
}  // namespace

void BF1BossSkill::Awake() {
    targets_.reserve(16);
}

// With the defaults and forward along +z, a target at (1, 0, 2) gives (1, -0.1, 1.14): z is capped
// at 0.5, then 0.64 is added.
Vector3 BF1BossSkill::SmashPoint(const Vector3& target) const {
    return Vector3(target.x, smashHeight, std::min(target.z, smashMaxZ)) + vec::forward * smashForward;
}

void BF1BossSkill::DoSkill1(const Vector3& target) {
    BF1BossSkillObject* club = gay.get();
    if (!club) return;
    SpawnGay();
    if (BF1BossAnimation* a = BossModel(boss)) a->Attack(BF1BossAnimation::kSmash);
    Transform& t = club->transform();
    // Growth and flight run side by side for the same half second; only the flight has a callback,
    // so the swing starts once.
    Tweens::Scale(clubModel ? *clubModel : t, clubGrownScale, kClubTime);
    Tweens::Move(t, SmashPoint(target), kClubTime).OnComplete([self = Ref<BF1BossSkill>(this)] {
        if (BF1BossSkill* s = self.get()) s->SmashGay();
    });
}

void BF1BossSkill::SpawnGay() {
    BF1BossSkillObject* club = gay.get();
    if (!club) return;
    club->gameObject().SetActive(true);
    club->SetEnableCollider(true);
    Transform& t = club->transform();
    // Tweens left from an earlier smash are stopped before the pose is reset, or they would go on
    // overwriting it.
    Tweens::Kill(t);
    t.localPosition(clubLocalPosition);
    if (Transform* model = clubModel.get()) {
        Tweens::Kill(*model);
        model->localScale(Vector3(1));
    } else {
        t.localScale(Vector3(1));
    }
    t.localRotation(quat::identity);
}

void BF1BossSkill::SmashGay() {
    BF1BossSkillObject* club = gay.get();
    if (!club) return;
    Tweens::LocalRotate(club->transform(), {kSwingAngle, 0, 0}, kClubTime)
        .SetEase(Ease::Linear)
        .OnComplete([self = Ref<BF1BossSkill>(this)] {
            if (BF1BossSkill* s = self.get()) s->DeactiveGay();
        });
}

void BF1BossSkill::DeactiveGay() {
    // The impact effect and sound belong to the end of the swing, not to the touch of a fighter.
    Effects::Play(gayEffect);
    if (GameObject* fx = gayEffect.get())
        if (AudioSource* sound = fx->GetComponent<AudioSource>()) {
            sound->mute(SoundManager::IsFxMuted());
            sound->Play();
        }
    SoundManager::Instance().PlayHaptic(HapticPreset::SoftImpact);
    StartCoroutine(IEPutAway());
}

Routine BF1BossSkill::IEPutAway() {
    // The club stays in view for a second after the impact; with its collider off it hurts nobody
    // in that time. The collider comes back once the club is hidden, ready for the next smash.
    if (BF1BossSkillObject* club = gay.get()) club->SetEnableCollider(false);
    co_await WaitForSeconds(kPutAwayTime);
    if (BF1BossSkillObject* club = gay.get()) {
        club->gameObject().SetActive(false);
        club->SetEnableCollider(true);
    }
}

void BF1BossSkill::DoSkill2(std::span<const Vector3> targets) {
    // Copied because the coroutine reads the list long after the caller's span may have changed.
    targets_.assign(targets.begin(), targets.end());
    StartCoroutine(IEDoSkill2());
}

Routine BF1BossSkill::IEDoSkill2() {
    if (BF1BossAnimation* a = BossModel(boss)) a->Attack(BF1BossAnimation::kCast);
    // By index: a salvo started while this one is still firing would replace the list under it.
    for (size_t i = 0; i < targets_.size(); ++i) {
        StartCoroutine(IERocket(targets_[i]));
        // Rockets start 0.05 seconds apart: with five targets the last marker shows at 0.2 seconds
        // and its rocket leaves at 0.7.
        co_await WaitForSeconds(kRocketGap);
    }
}

// The target is taken by value, since a reference into the list could dangle across the wait.
Routine BF1BossSkill::IERocket(Vector3 target) {
    SpawnDanger(target);
    co_await WaitForSeconds(kRocketDelay);
    SpawnRocket(target);
}

void BF1BossSkill::SpawnDanger(const Vector3& target) {
    ItemPoolManager* pool = dangerPool.get();
    if (!pool) return;
    ItemPool* marker = pool->GetInstance();
    if (!marker) return;
    marker->transform().position(target + vec::up * kMarkerLift);
    // The marker outlasts the launch, which comes half a second in, by 2.5 seconds, then goes back
    // to the pool by itself.
    marker->AutoReturnToPool(kMarkerTime);
}

void BF1BossSkill::SpawnRocket(const Vector3& target) {
    if (BF1Boss* b = boss.get()) b->PlayAudio("cast_aoe");
    ItemPoolManager* pool = rocketPool.get();
    if (!pool) return;
    // The cast skips both an empty result and a pooled item that is not a Rocket.
    if (Rocket* rocket = dynamic_cast<Rocket*>(pool->GetInstance())) rocket->Launch(target);
}
