#include "bossfight/BF1Student.h"

#include "bossfight/BF1Boss.h"
#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1UI.h"
#include "bossfight/DropObject.h"
#include "bossfight/StudentStateUI.h"
#include "classroom/BossAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collision.h"
#include "platform/tween/Tweens.h"
#include "shell/GameLayers.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

namespace {
Vector3 NormalizedOrZero(const Vector3& v) {
    const float len = glm::length(v);
    return len <= 1e-5f ? Vector3(0) : v / len;
}
}  // namespace

AudioSource* BF1Student::audioSource() {
    if (!_audioSource) {
        _audioSource = GetComponent<AudioSource>();
        if (!_audioSource) _audioSource = &gameObject().AddComponent<AudioSource>();
    }
    return _audioSource.get();
}

NavMeshAgent* BF1Student::agent() {
    if (!_agent) _agent = GetComponent<NavMeshAgent>();
    return _agent.get();
}

StudentStateUI* BF1Student::stateUI() {
    if (!_stateUI) {
        if (BF1UI* hud = BF1GameManager::Instance().ui())
            for (const Ref<StudentStateUI>& panel : hud->listStudentState)
                if (StudentStateUI* p = panel.get(); p && p->id == id) {
                    _stateUI = p;
                    break;
                }
    }
    return _stateUI.get();
}

void BF1Student::Start() {
    if (!GrabsOnContact()) return;  // the player has no footsteps of its own
    if (BossAnimation* a = anim.get())
        a->OnPlayWalkAnimAction = [self = Ref<BF1Student>(this)] {
            if (BF1Student* s = self.get()) s->PlayAudio(Random::Range(0, 2) == 0 ? "walk_1" : "walk_2");
        };
}

void BF1Student::PlayAudio(std::string_view name) {
    AudioClipPtr clip = SoundManager::Instance().GetAudio(name);
    if (!clip) return;
    AudioSource* source = audioSource();
    source->mute(SoundManager::IsFxMuted());
    source->PlayOneShot(clip);
}

void BF1Student::currentHP(int value) {
    _currentHP = value;
    if (StudentStateUI* panel = stateUI()) {
        const Ref<BF1Student> self(this);
        panel->SetHeart(value, [self] {
            if (BF1Student* s = self.get()) s->OutOfHeart();
        });
    }
}

void BF1Student::Hit() {
    PlayAudio(Random::Range(0, 2) == 0 ? "player_hurt_1" : "player_hurt_2");
    currentHP(currentHP() - 1);
}

// ---- Roaming ---------------------------------------------------------------------------------

void BF1Student::StartChayLoangQuang() {
    NextPosition();
    if (BossAnimation* a = anim.get()) a->Panic(true);
}

void BF1Student::NextPosition() {
    const Vector3 drawn(Random::Range(minX, maxX), 0, Random::Range(minZ, maxZ));
    NavMeshHit hit;
    // With no walkable point near the draw, the pupil heads for the drawn point anyway: the agent
    // goes as far towards it as the floor allows, then arrives and draws again.
    Navigation::SamplePosition(drawn, hit, kSampleDistance);
    if (NavMeshAgent* a = agent()) {
        a->isStopped(false);
        a->SetDestination(hit.position);
        // The path is found at once: its length over the speed is the leg's walk. A pupil holding
        // an object keeps the holding's limit: it stops for the throw, which alone ends it.
        if (!dropOject)
            stay.Enter(FighterKind(), id, "Roaming", a->speed() > 0 ? a->remainingDistance() / a->speed() : 0);
    }
    StopCoroutine(corWaitForMove);
    corWaitForMove = StartCoroutine(IEWaitForMove());
}

Routine BF1Student::IEWaitForMove() {
    NavMeshAgent* a = agent();
    if (!a) co_return;
    // Not in the frame the destination was set: a pupil already standing on its drawn point would
    // arrive at once and draw again, and again, without a frame passing.
    co_await NextFrame();
    // Two pupils who head for the same spot can hold each other off it for good, each pressing on
    // a step short: one that gains no ground for a while gives up its point and draws another.
    // The routine is the pupil's own and ends with it, so the check reaches the agent through it.
    headwaySince_ = -1;
    co_await WaitUntil([this] {
        NavMeshAgent* n = agent();
        if (!n) return false;
        if (!n->pathPending() && !n->isStopped() && n->remainingDistance() <= n->stoppingDistance() &&
            (!n->hasPath() || n->velocity() == Vector3(0, 0, 0)))
            return true;
        const double now = Time::time();
        if (n->isStopped() || n->pathPending() || headwaySince_ < 0 ||
            n->remainingDistance() < closest_ - kHeadway) {
            headwaySince_ = now;
            closest_ = n->remainingDistance();
            return false;
        }
        return now - headwaySince_ >= kStuckTime;
    });
    corWaitForMove = {};
    const int roll = Random::Range(0, 10);
    if (roll == 1)
        PlayAudio(StringConst::SOUND_STUDENT_SCARED);
    else if (roll == 0)
        PlayAudio(StringConst::SOUND_STUDENT_CRY);
    NextPosition();
}

void BF1Student::StopMoving() {
    if (NavMeshAgent* a = agent()) a->isStopped(true);
    StopCoroutine(corWaitForMove);
    corWaitForMove = {};
}

// ---- Grab and throw --------------------------------------------------------------------------

void BF1Student::OnCollisionEnter(const Collision& collision) {
    // A pupil who is down grabs nothing in the second before it is hidden: hidden, it would never
    // throw, and it would come back busy for good with the object kept from everybody.
    if (!GrabsOnContact() || currentHP() <= 0) return;
    GameObject* other = collision.gameObject();
    if (!other || other->layer() != GameLayers::InteractableObject || Busy) return;
    DropObject* object = other->GetComponent<DropObject>();
    if (!object || object->InUse) return;
    Grab(object);
}

void BF1Student::Grab(DropObject* object) {
    if (!object) return;
    object->InUse = true;
    Busy = true;
    dropOject = object;
    stay.Enter(FighterKind(), id, "Holding", kGrabPause + kTurnTime);
    corThrow = StartCoroutine(IEThrow());
}

Routine BF1Student::IEThrow() {
    co_await WaitForSeconds(kGrabPause);
    StopMoving();
    const Vector3 target =
        boss ? boss->transform().position() : transform().position() + transform().forward();
    // The turn runs on even when a knock-out comes first; that knock-out has let go of the object,
    // and a pupil who is down must not throw, laugh and run off.
    Tweens::LookAt(transform(), target, kTurnTime).OnComplete([self = Ref<BF1Student>(this)] {
        if (BF1Student* s = self.get(); s && s->dropOject) s->Drop();
    });
}

void BF1Student::Drop() {
    const Vector3 from = throwPos ? throwPos->position() : transform().position();
    const Vector3 to = boss ? boss->transform().position() : from + transform().forward();
    Vector3 d = NormalizedOrZero(to - from);
    d = NormalizedOrZero(d + 0.5f * vec::up);
    if (DropObject* object = dropOject.get()) object->Drop(d);
    dropOject = nullptr;
    StartChayLoangQuang();
    StartCoroutine(IEUnBusy());
    PlayAudio(StringConst::SOUND_STUDENT_LAUGH[0]);
}

Routine BF1Student::IEUnBusy() {
    co_await WaitForSeconds(kUnBusyTime);
    Busy = false;
}

// ---- Knock-out and revival -------------------------------------------------------------------

void BF1Student::OutOfHeart() {
    PlayAudio("student_die");
    StopMoving();
    // A pupil knocked out before its throw lets go: the object is free for the others again, and
    // the pupil comes back with empty hands, able to grab.
    StopCoroutine(corThrow);
    if (DropObject* held = dropOject.get()) held->InUse = false;
    dropOject = nullptr;
    Busy = false;
    stay.Enter(FighterKind(), id, "KnockedOut", StudentStateUI::kCountdownTime);
    if (StudentStateUI* panel = stateUI())
        panel->SetActiveRevive([self = Ref<BF1Student>(this)] {
            if (BF1Student* s = self.get()) s->Revive();
        });
    BF1GameManager::Instance().RemoveFromSurviveList(this);
    corHide = StartCoroutine(IEHide());
}

Routine BF1Student::IEHide() {
    co_await WaitForSeconds(kHideDelay);
    gameObject().SetActive(false);
}

void BF1Student::Revive() {
    // A revive-all can come within the second before a knock-out hides the pupil (the defeat popup
    // opens at the last knock-out); that hide must not take the revived pupil away again.
    StopCoroutine(corHide);
    currentHP(kHearts);
    gameObject().SetActive(true);
    PlayAudio("revive");
    StartChayLoangQuang();
    BF1GameManager::Instance().AddToSurviveList(this);
}
