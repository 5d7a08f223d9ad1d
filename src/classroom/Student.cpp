/*
 * Runs a pupil on two tracks: an idle-gesture timer that re-arms itself, and animation callbacks
 * that drive a prank. Start picks the model first, because the gestures and callbacks need its
 * animation driver. In a prank SpawnItem fills currentBall and ThrowBall uses and clears it.
 * Greeting and sitting stop the idle timer and hand back to RandomAnim when they end.
 */
#include "classroom/Student.h"

#include <cmath>
#include <typeinfo>

#include "classroom/Boss.h"
#include "classroom/BossAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "player/Ball.h"
#include "player/ObjectPools.h"
#include "player/Player.h"
#include "shell/DataContainer.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

namespace {

// The integer Range leaves out its upper bound, so an index runs from 0 to N - 1; the array must
// not be empty.
template <size_t N>
std::string_view AnyOf(const std::array<std::string_view, N>& clips) {
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(N)))];
}

}  // namespace

void Student::Start() {
    // Only plain classmates wear one of several models; the player's pupil has its own.
    if (typeid(*this) == typeid(Student)) ChooseModel();
    // The hand takes an object at every prank; its first one must not grow it mid-game.
    if (throwPos) throwPos->ReserveChildren(4);
    RandomAnim();
    if (BossAnimation* anim = thisAnimation.get()) {
        // The callbacks test a Ref instead of capturing this, so an event arriving after the pupil
        // is gone does nothing.
        Ref<Student> self(this);
        anim->OnSpawnBallAction = [self] {
            if (Student* s = self.get()) s->SpawnItem();
        };
        anim->OnThrowBallAction = [self] {
            if (Student* s = self.get()) s->ThrowBall();
        };
        anim->OnWaveCompleteAction = [self] {
            if (Student* s = self.get()) s->OnWaveComplete();
        };
    }
}

void Student::ChooseModel() {
    Transform& t = transform();
    if (t.childCount() == 0) return;
    // The last child is never one of the choices.
    const int index = Random::Range(0, t.childCount() - 1);
    // With four children the index is 0, 1 or 2.
    GameObject& model = t.GetChild(index)->gameObject();
    model.SetActive(true);
    BossAnimation* anim = model.GetComponent<BossAnimation>();
    if (!anim) anim = model.GetComponentInChildren<BossAnimation>();
    if (!anim) return;
    thisAnimation = anim;
    // A model without its own hand point leaves the throwPos set earlier in use.
    if (anim->ThrowPos) throwPos = anim->ThrowPos;
}

AudioSource* Student::audioSource() {
    if (!_audioSource) _audioSource = GetComponent<AudioSource>();
    return _audioSource.get();
}

void Student::PlayAudio(std::string_view audio) {
    AudioSource* source = audioSource();
    if (!source) return;
    AudioClipPtr clip = SoundManager::Instance().GetAudio(audio);
    // Set before each sound, so a changed mute setting applies from the next one.
    source->mute(SoundManager::IsFxMuted());
    source->PlayOneShot(clip);
}

void Student::RandomAnim() {
    const int r = Random::Range(0, 3);
    if (BossAnimation* anim = thisAnimation.get()) {
        if (r == 2)
            anim->ReadBook();
        else if (r == 1)
            anim->HandUp();
        else
            anim->LookArround();
    }
    // Callers may arrive while a timer is pending; stopping it keeps a single chain of gestures.
    StopCoroutine(corRandomAnim);
    corRandomAnim = StartCoroutine(IERandomAnim());
}

Routine Student::IERandomAnim() {
    co_await WaitForSeconds(Random::Range(3.0f, 5.0f));
    // Cleared first, since RandomAnim stops whatever corRandomAnim holds, which would be this
    // routine itself.
    corRandomAnim = {};
    RandomAnim();
}

void Student::LookAtPlayer() {
    PlayAudio(AnyOf(StringConst::SOUND_STUDENT_HELLO));
    // An idle gesture must not cut into the wave; OnWaveComplete starts the timer again.
    StopCoroutine(corRandomAnim);
    if (Player* p = player.get()) Tweens::LookAt(transform(), p->transform().position(), 0.5f);
    if (BossAnimation* anim = thisAnimation.get()) anim->Wave();
}

void Student::OnWaveComplete() {
    Tweens::Rotate(transform(), Vector3(0, 0, 0), 0.5f);
    RandomAnim();
}

// The argument reaches only this first call: IESit stands the pupil up 4.5 s later whatever was
// passed.
void Student::Sit(bool sit) {
    StopCoroutine(corRandomAnim);
    if (BossAnimation* anim = thisAnimation.get()) anim->Sit(sit);
    StartCoroutine(IESit());
}

Routine Student::IESit() {
    co_await WaitForSeconds(1.5f);
    if (BossAnimation* anim = thisAnimation.get()) anim->LookLeft();
    co_await WaitForSeconds(1.5f);
    if (BossAnimation* anim = thisAnimation.get()) anim->LookRight();
    co_await WaitForSeconds(1.5f);
    if (BossAnimation* anim = thisAnimation.get()) anim->Sit(false);
    RandomAnim();
}

void Student::AttachToHand(Ball& ball) {
    Transform& t = ball.transform();
    Transform* hand = throwPos ? throwPos.get() : &transform();
    t.SetParent(hand, true);
    t.localPosition(vec::zero);
    t.localRotation(quat::identity);
}

void Student::SpawnItem() {
    const std::vector<ActionItemData>& items = DataContainer::Instance().Items;
    if (items.empty()) return;
    // A prank started while something is still in the hand must not leave it stranded there.
    if (Ball* held = currentBall.get()) held->ReturnToPool();
    currentBall = nullptr;
    const ActionItemData& record =
        items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
    Ball* ball = ObjectPools::Instance().GetObject(record.type);
    // With nothing from the pool the hand stays empty, and the ThrowBall that follows returns
    // early.
    if (!ball) return;
    currentBall = ball;
    ball->damage = record.damage;
    ball->money = record.rewardActionCoin;
    AttachToHand(*ball);
    // Held at its own size, whatever the scale of the rig's hand bone.
    const Vector3 handScale = ball->transform().parent()->lossyScale();
    // Cancels the hand's scale per axis: a hand at 0.5 gives a local scale of 2, hence 1 in the
    // world. An axis near zero gives 1 instead of dividing by it.
    auto inverse = [](float s) { return std::abs(s) > 1e-6f ? 1.0f / s : 1.0f; };
    ball->transform().localScale(Vector3(inverse(handScale.x), inverse(handScale.y), inverse(handScale.z)));
    ball->owner = this;
    // A pooled ball may still carry the mark of its last use, and ClassmateWarning drops a ball
    // that has it.
    ball->isHitted = false;
    ball->target = boss ? &boss->transform() : nullptr;
}

void Student::UseHeld(Ball& ball) {
    switch (ball.type) {
        case ObjectType::PaperClip:
        case ObjectType::ElectricGun:
            ball.DoAction(GetStraighDirection(), false);
            break;
        case ObjectType::Diaper:
        case ObjectType::FireBox:
            ball.DoSpecialAction();
            break;
        default:
            // Let go of the hand before the throw, or the ball would go on moving with it.
            ball.transform().SetParent(nullptr, true);
            ball.Throw(GetBallForce(), false);
            break;
    }
}

void Student::ThrowBall() {
    Ball* ball = currentBall.get();
    if (!ball) return;
    PlayAudio(StringConst::SOUND_THROW);
    UseHeld(*ball);
    // The gun stays behind after firing; back to its pool, or every later prank would add another
    // to the hand.
    if (ball->IsStraght()) ball->ReturnToPool();
    // Cleared only after UseHeld, because GetStraighDirection reads currentBall to find the
    // muzzle.
    currentBall = nullptr;
}

Vector3 Student::GetBallForce() {
    const Vector3 hand = throwPos ? throwPos->position() : transform().position();
    // Without a teacher the aim is the hand itself, so the direction is zero and only the upward
    // part of the force remains.
    const Vector3 teacher = boss ? boss->transform().position() : hand;
    const Vector3 toTeacher = teacher - hand;
    const float length = glm::length(toTeacher);
    const Vector3 d = length > 1e-5f ? toTeacher / length : vec::zero;
    // Strength grows with the distance along z alone: 3.4 apart gives 3.4 / 0.85 * 2 = 8, and 1.7
    // gives 4. The upward 1 is added afterwards and does not scale.
    _force = std::abs(hand.z - teacher.z) / 0.85f * 2.0f;
    return d * _force + vec::up;
}

Vector3 Student::GetStraighDirection() {
    if (Ball* ball = currentBall.get()) {
        if (ball->spawnBulletPos) return ball->spawnBulletPos->forward();
        return ball->transform().forward();
    }
    return throwPos ? throwPos->forward() : transform().forward();
}

// Puts the next idle gesture off by a fresh 3 to 5 s and leaves the current animation alone.
void Student::Hit() {
    StopCoroutine(corRandomAnim);
    corRandomAnim = StartCoroutine(IERandomAnim());
}
