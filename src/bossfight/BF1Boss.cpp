/*
 * Runs the boss through the fight: walk-in, change of model, hits taken, timed skills and death.
 * MoveTo starts a chain in which the end of each step starts the next, up to
 * OnIdle2CompleteAction. StartUseSkill sets IsFighting, which both the skill loop and the damage
 * code test and Die clears. Balls and bullets come in through the physics callbacks, are marked as
 * spent and go through OnHit to BeAttacked, which lowers the hit points kept by BF1GameManager.
 * Delayed callbacks hold a Ref and look the boss up again before using her.
 */
#include "bossfight/BF1Boss.h"

#include "bossfight/BF1BossAnimation.h"
#include "bossfight/BF1BossSkill.h"
#include "bossfight/BF1CutScene.h"
#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1Player.h"
#include "bossfight/BF1Student.h"
#include "classroom/BossAnimation.h"
#include "classroom/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "platform/tween/Tweens.h"
#include "player/Ball.h"
#include "player/Bullet.h"
#include "player/Effects.h"
#include "screens/FlyMoney.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

namespace {
// Chapter 2 swaps in the monkey's sounds; damage and skills work the same in each chapter.
bool IsMonkeyChapter() {
    return GameManager::currentChapter == 2;
}
void Show(const Ref<GameObject>& fx) {
    if (GameObject* go = fx.get()) go->SetActive(true);
}
void SetActive(Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

// Adds a source when the object has none, so callers need no null check.
AudioSource* BF1Boss::audioSource() {
    if (!_audioSource) {
        _audioSource = GetComponent<AudioSource>();
        if (!_audioSource) _audioSource = &gameObject().AddComponent<AudioSource>();
    }
    return _audioSource.get();
}

// A missing agent is not added, so callers have to test for null.
NavMeshAgent* BF1Boss::agent() {
    if (!_agent) _agent = GetComponent<NavMeshAgent>();
    return _agent.get();
}

void BF1Boss::Awake() {
    targets_.reserve(16);
    if (BossAnimation* normal = bossAnimNormal.get()) {
        // ChangeBoss only starts the change on the walking model; the swap itself happens when
        // that model calls back here.
        normal->OnChangeBossAction = [self = Ref<BF1Boss>(this)] {
            if (BF1Boss* b = self.get()) b->ChangeBossObject();
        };
    }
}

// ---- Walk-in and transformation -------------------------------------------------------------

void BF1Boss::MoveTo(const Vector3& position) {
    const Ref<BF1Boss> self(this);
    // The walk begins once the turn is over. Without an agent she stays where she is and the chain
    // still goes on through IEWaitArrive.
    Tweens::Rotate(transform(), {0, 90, 0}, kTurnTime).OnComplete([self, position] {
        BF1Boss* b = self.get();
        if (!b) return;
        if (NavMeshAgent* a = b->agent()) {
            a->isStopped(false);
            a->SetDestination(position);
        }
        b->StartCoroutine(b->IEWaitArrive());
    });
}

Routine BF1Boss::IEWaitArrive() {
    NavMeshAgent* a = agent();
    if (a) {
        const Ref<NavMeshAgent> ref(a);
        co_await NextFrame();  // the agent has its path from the next frame on
        // Arrived means that no path is pending, the agent is not stopped, the rest is within the
        // stopping distance, and it has no path or stands still. An agent that has gone also ends
        // the wait, so the chain cannot hang on it.
        co_await WaitUntil([ref] {
            NavMeshAgent* n = ref.get();
            if (!n) return true;
            return !n->pathPending() && !n->isStopped() && n->remainingDistance() <= n->stoppingDistance() &&
                   (!n->hasPath() || n->velocity() == Vector3(0, 0, 0));
        });
    }
    const Ref<BF1Boss> self(this);
    Tweens::Rotate(transform(), {0, 180, 0}, kTurnTime).OnComplete([self] {
        if (BF1Boss* b = self.get()) b->ChangeBoss();
    });
}

void BF1Boss::ChangeBoss() {
    if (BossAnimation* normal = bossAnimNormal.get()) normal->ChangeBoss();
}

// The rest of the chain uses the boss model, so it is shown here and set idling, and IEIdle2 then
// holds that pose for 4 seconds before reporting.
void BF1Boss::ChangeBossObject() {
    Effects::Play(changeBossEffect);
    SetActive(bossAnimNormal.get(), false);
    SetActive(bossAnimChange.get(), true);
    if (BF1BossAnimation* a = bossAnimChange.get()) a->Idle();
    StartCoroutine(IEIdle2());
}

Routine BF1Boss::IEIdle2() {
    co_await WaitForSeconds(kTransformIdle);
    OnIdle2Complete();
}

void BF1Boss::OnIdle2Complete() {
    // The action is optional; with none set, the walk-in simply ends here.
    if (OnIdle2CompleteAction) OnIdle2CompleteAction();
}

// ---- Damage ----------------------------------------------------------------------------------

void BF1Boss::BeAttacked() {
    // Hits before StartUseSkill or after Die cost no hit points. The item effects in OnHit and the
    // coins do not depend on this test.
    if (!IsFighting) return;
    SoundManager::Instance().PlayHaptic(HapticPreset::SoftImpact);
    PlayAudio(StringConst::SOUND_BALL_HIT);
    if (IsMonkeyChapter())
        PlayAudio(StringConst::SOUND_MONKEY_HURT[static_cast<size_t>(Random::Range(0, 2))]);
    else
        PlayAudio(StringConst::SOUND_BOSS_DAMAGE);
    Effects::Play(hitEffect);
    if (BF1BossAnimation* a = bossAnimChange.get()) {
        // Even odds between the two gestures.
        if (Random::Range(0, 2) == 1)
            a->Angry();
        else
            a->BeAttacked();
    }
    // Each hit takes the same 5 points, so 100 becomes 95. Nothing here checks for zero or calls
    // Die.
    BF1GameManager& gm = BF1GameManager::Instance();
    gm.currentBossHP(gm.currentBossHP() - kDamagePerHit);
}

void BF1Boss::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Ball")) return;
    Ball* ball = other->GetComponent<Ball>();
    // The flag keeps a ball that touches her twice from hurting and paying twice.
    if (!ball || ball->isHitted) return;
    // Money and point are read before OnHitBall, so the payout does not depend on the state Hit
    // leaves the ball in.
    const int money = ball->money;
    const Vector3 point =
        collision.contactCount() > 0 ? collision.GetContact(0).point() : other->transform().position();
    OnHitBall(ball);
    PayCoins(point, money);
}

void BF1Boss::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (!go.CompareTag("Bullet")) return;
    Bullet* bullet = go.GetComponent<Bullet>();
    if (!bullet || bullet->IsHitted) return;
    const int money = bullet->money;
    // A trigger reports no contacts, so the point of the bullet's collider nearest to her position
    // stands in for the impact.
    const Vector3 point = other.ClosestPoint(transform().position());
    OnHitBullet(bullet);
    PayCoins(point, money);
}

// The balance is read inside the callback, not now, so overlapping payouts add up: with 50 saved,
// two payouts of 10 in flight end at 70.
void BF1Boss::PayCoins(const Vector3& worldPoint, int money) {
    FlyMoney::Instance().DoFlyMoney(
        Camera::MainWorldToScreenPoint(worldPoint), money,
        [money] { Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + money); }, true);
}

void BF1Boss::OnHitBall(Ball* ball) {
    if (!ball) return;
    // Marked before Hit runs, so a further contact is already refused; the type is copied first
    // for the same reason as the money.
    ball->isHitted = true;
    const ObjectType type = ball->type;
    ball->Hit();
    OnHit(type);
}

void BF1Boss::OnHitBullet(Bullet* bullet) {
    if (!bullet) return;
    bullet->IsHitted = true;
    const ObjectType type = bullet->type;
    bullet->Hit();
    OnHit(type);
}

// Damage is common to all types; the type only chooses the extra sounds, the effect object and the
// logged event. Types without a case get the plain hit alone.
void BF1Boss::OnHit(ObjectType type) {
    BeAttacked();
    const bool monkey = IsMonkeyChapter();
    switch (type) {
        case ObjectType::BeeHive:
            PlayAudio(monkey ? StringConst::SOUND_MONKEY_SCREAM_LONG : StringConst::SOUND_BOSS_SCREAM);
            PlayAudio(StringConst::SOUND_BEE);
            Show(beeFx);
            Analytics::Current().LogEvent("THROW_ARC_SUCCESS");
            break;
        case ObjectType::ElectricGun:
            PlayAudio(monkey ? StringConst::SOUND_MONKEY_SCREAM_LONG : StringConst::SOUND_BOSS_LIGHTNING);
            PlayAudio(StringConst::SOUND_LIGHTNING);
            Show(lightningFx);
            Analytics::Current().LogEvent("THROW_SHOOT_SUCCESS");
            break;
        // Has a scream only, with no effect object and no logged event.
        case ObjectType::Diaper:
            PlayAudio(monkey ? StringConst::SOUND_MONKEY_SCREAM_LONG : StringConst::SOUND_BOSS_SCREAM);
            break;
        case ObjectType::FireBox:
            PlayAudio(monkey ? StringConst::SOUND_MONKEY_SCREAM_LONG : StringConst::SOUND_BOSS_FIRE);
            PlayAudio(StringConst::SOUND_FIRE);
            Show(fireFx);
            Analytics::Current().LogEvent("THROW_SHOOT_SUCCESS");
            break;
        default:
            break;
    }
}

// ---- Skills ----------------------------------------------------------------------------------

void BF1Boss::StartUseSkill() {
    // Set before the coroutine starts, because its loop tests the flag first. Each call starts a
    // loop of its own, so call it once per fight.
    IsFighting = true;
    StartCoroutine(IEUseSkill());
}

Routine BF1Boss::IEUseSkill() {
    while (IsFighting) {
        co_await WaitForSeconds(kSkillInterval);
        // Tested again because Die may have cleared the flag during the wait.
        if (IsFighting) UseSkill();
    }
}

void BF1Boss::UseSkill() {
    // Counts 1, 2 and 3 smash and count 4 fires the salvo, so the first salvo comes 24 seconds
    // into the fight.
    ++countSkill;
    if (countSkill % 4 == 0)
        AOE();
    else
        Smash();
}

BF1Student* BF1Boss::GetRandomStudentTarget() {
    BF1GameManager& gm = BF1GameManager::Instance();
    // The upper bound is exclusive and -1 stands for the player: with three students the range is
    // -1 to 2, and each fighter has one chance in four. The result can be null, which Smash
    // checks.
    const int index = Random::Range(-1, static_cast<int>(gm.listStudents.size()));
    if (index < 0) return gm.player.get();
    return gm.listStudents[static_cast<size_t>(index)].get();
}

void BF1Boss::Smash() {
    if (IsMonkeyChapter()) PlayAudio(StringConst::SOUND_MONKEY_ATTACK_MELEE);
    BF1Student* target = GetRandomStudentTarget();
    if (!target) return;
    // The club is sent to where the target stands now; it does not follow.
    if (BF1BossSkill* skill = bossSkill.get()) skill->DoSkill1(target->transform().position());
}

void BF1Boss::AOE() {
    if (IsMonkeyChapter()) PlayAudio(StringConst::SOUND_MONKEY_THROW_BANANA);
    BF1GameManager& gm = BF1GameManager::Instance();
    // Refilled for each salvo, the player first and then the students that still exist. DoSkill2
    // takes a copy, so clearing the list here does not disturb a salvo in progress.
    targets_.clear();
    if (BF1Player* p = gm.player.get()) targets_.push_back(p->transform().position());
    for (const Ref<BF1Student>& r : gm.listStudents)
        if (BF1Student* s = r.get()) targets_.push_back(s->transform().position());
    if (BF1BossSkill* skill = bossSkill.get()) skill->DoSkill2(targets_);
}

void BF1Boss::PlayAudio(std::string_view name) {
    AudioClipPtr clip = SoundManager::Instance().GetAudio(name);
    if (!clip) return;
    AudioSource* source = audioSource();
    // Set at each play, so a changed sound setting applies from the next sound on.
    source->mute(SoundManager::IsFxMuted());
    source->PlayOneShot(clip);
}

void BF1Boss::Die(std::function<void()> onDie) {
    // Cleared first, which stops further damage and lets the skill loop run out. The callback
    // follows after 3 seconds, leaving time for the death gesture.
    IsFighting = false;
    if (BF1CutScene* cut = BF1GameManager::Instance().cutScene.get()) cut->SetActiveCamCutScene(true);
    PlayAudio(IsMonkeyChapter() ? StringConst::SOUND_MONKEY_DIE : std::string_view("boss_die"));
    if (BF1BossAnimation* a = bossAnimChange.get()) a->Dead();
    if (onDie) Invoke(std::move(onDie), kDeathTime);
}
