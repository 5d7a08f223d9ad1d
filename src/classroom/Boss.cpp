#include "classroom/Boss.h"

#include <string>
#include <type_traits>

#include "classroom/BossAnimation.h"
#include "classroom/BossBehaviour.h"
#include "classroom/BossMovement.h"
#include "classroom/GameManager.h"
#include "classroom/Student.h"
#include "classroom/TeacherFeedback.h"
#include "classroom/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "platform/tween/Tweens.h"
#include "player/Ball.h"
#include "player/Bullet.h"
#include "player/Effects.h"
#include "player/Player.h"
#include "player/PlayerCam.h"
#include "screens/FlyMoney.h"
#include "screens/PopupBusted.h"
#include "shell/HitSoundKind.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

namespace {
bool IsMonkeyChapter() {
    return GameManager::currentChapter == 2;
}

bool IsSpecial(ObjectType type) {
    switch (type) {
        case ObjectType::Mouse:
        case ObjectType::BeeHive:
        case ObjectType::ElectricGun:
        case ObjectType::Diaper:
        case ObjectType::FireBox:
            return true;
        default:
            return false;
    }
}

void Show(const Ref<GameObject>& fx) {
    if (GameObject* go = fx.get()) go->SetActive(true);
}

// Balls and bullets name the same things differently.
bool& Counted(Ball& b) {
    return b.isHitted;
}
bool& Counted(Bullet& b) {
    return b.IsHitted;
}
int Points(const Ball& b) {
    return b.damage;
}
int Points(const Bullet& b) {
    return b.dame;
}
}  // namespace

AudioSource* Boss::audioSource() {
    if (!_audioSource) {
        _audioSource = GetComponent<AudioSource>();
        // A teacher built without a voice channel still gets one: her lines are part of the rules.
        if (!_audioSource) _audioSource = &gameObject().AddComponent<AudioSource>();
    }
    return _audioSource.get();
}

bool Boss::CheckWiring() {
    std::string_view missing;
    if (!bossBehaviour)
        missing = "BossBehaviour";
    else if (!bossMovement)
        missing = "BossMovement";
    else if (missing = bossBehaviour->MissingWiring(); missing.empty())
        missing = bossMovement->MissingWiring();
    if (missing.empty()) return true;
    Log::Error("Teacher '" + gameObject().name() + "' is missing " + std::string(missing) +
               ": she only counts hits, and neither teaches, walks nor punishes");
    // Nothing drives them without her.
    if (BossBehaviour* b = bossBehaviour.get()) b->enabled(false);
    if (BossMovement* m = bossMovement.get()) m->enabled(false);
    return false;
}

void Boss::Start() {
    // Room for the bullets that stick in her (each stays until its pool takes it back), so a burst
    // of hits mid-game allocates nothing.
    if (Transform* m = model.get()) m->ReserveChildren(m->childCount() + 32);
    wired_ = CheckWiring();
    if (!wired_) return;
    bossBehaviour->ChangeState(BossState::Teaching);
    BossAnimation& anim = *bossMovement->bossAnimation;
    const Ref<Boss> self(this);
    anim.OnAttackCompleteAction = [self] {
        if (Boss* b = self.get()) b->OnAttackComplete();
    };
    anim.OnAttack2CompleteAction = [self] {
        if (Boss* b = self.get()) b->OnAttack2Complete();
    };
}

void Boss::Update() {
    if (!wired_) return;
    bossBehaviour->UpdateBoxChat();
    bossMovement->UpdateMovement();
    bossBehaviour->CheckStay();
}

void Boss::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Ball")) return;
    const Vector3 point =
        collision.contactCount() > 0 ? collision.GetContact(0).point() : other->transform().position();
    OnContact(other->GetComponent<Ball>(), point);
}

void Boss::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (!go.CompareTag("Bullet")) return;
    OnContact(go.GetComponent<Bullet>(), other.ClosestPoint(transform().position()));
}

template <class Thrown>
void Boss::OnContact(Thrown* object, const Vector3& worldPoint) {
    if (!object) return;
    // Read before the hit: the object's own impact may send it back to its pool.
    Student* owner = object->owner.get();
    const int money = object->money;
    if (CountHit(object)) PayCoins(owner, worldPoint, money);
}

void Boss::PayCoins(Student* owner, const Vector3& worldPoint, int money) {
    // Only the player's own pupil earns coins; classmates' hits just anger her.
    if (!dynamic_cast<Player*>(owner)) return;
    FlyMoney::Instance().DoFlyMoney(
        Camera::MainWorldToScreenPoint(worldPoint), money,
        [money] { Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + money); }, true);
}

void Boss::OnHitBall(Ball* ball) {
    CountHit(ball);
}

void Boss::OnHitBullet(Bullet* bullet) {
    CountHit(bullet);
}

template <class Thrown>
bool Boss::CountHit(Thrown* object) {
    // Counted objects stay counted, whoever calls: one object scores at most once.
    if (IsImmortal || !object || Counted(*object)) return false;
    PlayAudio(StringConst::SOUND_BALL_HIT);
    PlayAudio(IsMonkeyChapter() ? StringConst::SOUND_MONKEY_TROLLED : StringConst::SOUND_BOSS_DAMAGE);
    // Over the short body thump, what struck her is heard: a paper flap, a tink, a splash...
    PlayAudio(HitSoundClip(object->type));
    GameManager::Instance().AddPoint(Points(*object));
    Counted(*object) = true;
    if (TeacherFeedback* f = feedback.get())
        f->OnHit(Points(*object), object->transform().position(), dynamic_cast<Player*>(object->owner.get()));
    object->Hit();
    if constexpr (std::is_same_v<Thrown, Bullet>) {
        // It sticks in her and goes where she goes until it returns to its pool.
        if (Transform* m = model.get()) object->transform().SetParent(m, true);
    }
    if (wired_) bossMovement->target = object->owner;
    OnHit(object->type);
    return true;
}

void Boss::OnHit(ObjectType type) {
    Effects::Play(hitFx);
    if (IsSpecial(type))
        OnHitSpecial(type);
    else
        OnHitRegular();
}

void Boss::OnHitRegular() {
    SoundManager::Instance().PlayHaptic(HapticPreset::SoftImpact);
    if (IsMonkeyChapter()) PlayAudio(StringConst::SOUND_MONKEY_SCREAM_SHORT);
    if (wired_) {
        BossBehaviour& b = *bossBehaviour;
        switch (b.currentState) {
            case BossState::Looking:
                IsImmortal = true;  // caught: nothing else counts until the punishment is over
                b.ChangeState(BossState::Chase);
                break;
            case BossState::Teaching:
                b.ChangeState(b.IsAfterLooking ? BossState::Finding : BossState::Looking);
                break;
            case BossState::Moving:
                if (b.previousState == BossState::Finding) {
                    IsImmortal = true;
                    b.ChangeState(BossState::Chase);
                }
                break;
            case BossState::LookingArroundAtPlayerPos:
                IsImmortal = true;
                b.StopCorTurnBack();
                b.ChangeState(BossState::Chase);
                break;
            default:
                break;
        }
    }
    Analytics::Current().LogEvent("THROW_ARC_SUCCESS");
}

void Boss::OnHitSpecial(ObjectType type) {
    SoundManager::Instance().PlayLongHaptic(HapticPreset::Failure);
    const bool monkey = IsMonkeyChapter();
    const std::string_view scream =
        monkey ? StringConst::SOUND_MONKEY_SCREAM_LONG : StringConst::SOUND_BOSS_SCREAM;
    switch (type) {
        case ObjectType::Mouse:
            PlayAudio(scream, true);
            break;
        case ObjectType::BeeHive:
            PlayAudio(StringConst::SOUND_BEE);
            PlayAudio(scream, true);
            Show(beeFx);
            Analytics::Current().LogEvent("THROW_ARC_SUCCESS");
            break;
        case ObjectType::ElectricGun:
            PlayAudio(StringConst::SOUND_LIGHTNING);
            PlayAudio(monkey ? StringConst::SOUND_MONKEY_SCREAM_LONG : StringConst::SOUND_BOSS_LIGHTNING,
                      true);
            Show(lightningFx);
            Analytics::Current().LogEvent("THROW_SHOOT_SUCCESS");
            break;
        case ObjectType::Diaper:
            PlayAudio(StringConst::SOUND_BOSS_DIAPER, true);
            break;
        case ObjectType::FireBox:
            PlayAudio(monkey ? StringConst::SOUND_MONKEY_SCREAM_LONG : StringConst::SOUND_BOSS_FIRE, true);
            PlayAudio(StringConst::SOUND_FIRE);
            Show(fireFx);
            Analytics::Current().LogEvent("THROW_SHOOT_SUCCESS");
            break;
        default:
            break;
    }
    IsImmortal = true;
    if (!wired_) return;
    if (bossBehaviour->currentState == BossState::LookingArroundAtPlayerPos) bossBehaviour->StopCorTurnBack();
    bossBehaviour->ChangeState(BossState::HitSpecial);
    bossMovement->HitSpecial(type);
}

void Boss::OnHitSpecialComplete() {
    Effects::Stop(lightningFx);
    Effects::Stop(fireFx);
    Effects::Stop(beeFx);
    bossMovement->TurnBackTeachingPos();
    IsImmortal = false;
    StopAudio();
}

void Boss::Sit() {
    if (!wired_) return;
    // A special reaction keeps her busy; an attack must run to its clip's end, which alone ends it
    // (the punishment, the walk back, the player's view): sitting would cut the clip short.
    const BossState state = bossBehaviour->currentState;
    if (state == BossState::HitSpecial || state == BossState::Attack) return;
    bossMovement->Sit();
}

Player* Boss::TargetPlayer() const {
    return dynamic_cast<Player*>(bossMovement->target.get());
}

void Boss::TurnToLookAt(const Vector3& point, std::function<void()> then) {
    Tweens::Kill(transform());
    Tweens::LookAt(transform(), point, kAttackTurnTime).OnComplete(std::move(then));
}

void Boss::Attack() {
    // Immune until the slap is over, even when a sit on the way cleared the flag: a hit now would
    // change whom the end of the attack punishes and whose view it gives back.
    IsImmortal = true;
    bossBehaviour->ChangeState(BossState::Attack);
    Student* pupil = bossMovement->target.get();
    if (!pupil) {
        // The pupil is gone: nobody to slap, but she must not stand there immune for ever.
        bossMovement->TurnBackTeachingPos();
        IsImmortal = false;
        return;
    }
    const Ref<Boss> self(this);
    TurnToLookAt(pupil->transform().position() - Vector3(0, kLookOffset, 0), [self] {
        if (Boss* b = self.get()) b->Slap();
    });
    if (Player* player = dynamic_cast<Player*>(pupil)) {
        // The player watches the punishment: the view turns to her and the look controls wait.
        if (PlayerCam* cam = player->playerCam.get()) {
            cam->IsActive = false;
            if (GameObject* camera = cam->camFPS.get())
                Tweens::LookAt(camera->transform(), transform().position() + Vector3(0, punishViewHeight, 0),
                               kAttackTurnTime);
        }
    }
}

void Boss::Slap() {
    PlayAudio(IsMonkeyChapter() ? StringConst::SOUND_MONKEY_SLAP : StringConst::SOUND_BOSS_ATTACK);
    if (TeacherFeedback* f = feedback.get()) f->OnSlap(TargetPlayer() != nullptr);
    BossAnimation& anim = *bossMovement->bossAnimation;
    if (Random::Range(0, 100) >= 50)
        anim.SpecialAttack();
    else
        anim.Attack();
    if (Student* pupil = bossMovement->target.get()) pupil->PlayAudio(StringConst::SOUND_STUDENT_CRY);
}

void Boss::RestorePlayerView() {
    Player* player = TargetPlayer();
    PlayerCam* cam = player ? player->playerCam.get() : nullptr;
    if (!cam) return;
    cam->ApplyCurrentRotation();
    cam->IsActive = true;
}

void Boss::OnAttackComplete() {
    SoundManager::Instance().PlayLightHaptic(HapticPreset::MediumImpact);
    RestorePlayerView();
    AfterAttack();
}

void Boss::OnAttack2Complete() {
    PlayAudio(StringConst::SOUND_BOSS_ATTACK);  // the second slap, in every chapter
    RestorePlayerView();
    AfterAttack();
}

void Boss::AfterAttack() {
    Student* pupil = bossMovement->target.get();
    if (TargetPlayer()) {
        GameManager* gm = GameManager::Existing();
        UIManager* ui = gm ? gm->uiManager.get() : nullptr;
        if (PopupBusted* popup = ui ? ui->popupBusted.get() : nullptr) popup->gameObject().SetActive(true);
        GameManager::Instance().SubtractPoint(kPlayerPunishPoint);
    } else {
        GameManager::Instance().SubtractPoint(kStudentPunishPoint);
    }
    if (pupil) pupil->Hit();
    bossMovement->TurnBackTeachingPos();
    IsImmortal = false;
}

void Boss::PlayAudio(std::string_view audio, bool isLoop) {
    AudioSource& source = *audioSource();
    AudioClipPtr clip = SoundManager::Instance().GetAudio(audio);
    source.mute(SoundManager::IsFxMuted());
    source.loop(isLoop);
    if (!isLoop) {
        source.PlayOneShot(clip);
        return;
    }
    source.clip(std::move(clip));
    source.Play();
}

void Boss::StopAudio() {
    AudioSource& source = *audioSource();
    source.loop(false);
    source.Stop();
}
