#pragma once
// A fighter of the boss fight. The AI pupils are plain BF1Students: they run about the room, grab
// the loose objects they bump into and throw them at the boss, laughing. Every fighter (the
// player's too, BF1Player) has three hearts on its status panel, loses one per hit of the boss's
// skills, is knocked out at zero and comes back after the panel's countdown or a revive-all.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/StateTimeLimit.h"

class AudioSource;
class BF1Boss;
class BossAnimation;
class DropObject;
class NavMeshAgent;
class StudentStateUI;
struct Collision;

class BF1Student : public Component {
public:
    static constexpr int kHearts = 3;
    static constexpr float kGrabPause = 0.5f;
    static constexpr float kTurnTime = 0.5f;
    static constexpr float kUnBusyTime = 0.5f;
    static constexpr float kHideDelay = 1.f;
    static constexpr float kSampleDistance = 0.5f;
    static constexpr float kHeadway = 0.05f;   // m: nearer its point by less than this, no ground gained
    static constexpr float kStuckTime = 1.5f;  // no ground gained this long, it draws another point

    Ref<AudioSource> _audioSource;
    int id = 0;
    Ref<NavMeshAgent> _agent;
    Ref<StudentStateUI> _stateUI;
    Ref<BossAnimation> anim;
    Ref<BF1Boss> boss;
    float minZ = -0.4f, maxZ = 1.2f, minX = -0.6f, maxX = 0.4f;
    Coroutine corWaitForMove;
    Coroutine corHide;   // the knock-out's wait before the pupil is hidden
    Coroutine corThrow;  // the wait and turn between a grab and its throw
    Ref<Transform> throwPos;
    bool Busy = false;
    Ref<DropObject> dropOject;
    // The soft-lock check of the fighter's state (a leg of roaming, holding, knocked out), run by
    // the fight coordinator every frame: a knocked-out fighter is hidden and runs nothing itself.
    StateTimeLimit stay;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    int currentHP() const { return _currentHP; }
    void currentHP(int value);

    void StartChayLoangQuang();
    virtual void Hit();
    virtual void OutOfHeart();
    virtual void Revive();
    void Grab(DropObject* object);
    void Drop();
    void PlayAudio(std::string_view name);

    AudioSource* audioSource();
    NavMeshAgent* agent();
    StudentStateUI* stateUI();

protected:
    // The player's fighter grabs only with its grab button.
    virtual bool GrabsOnContact() const { return true; }
    void StopMoving();
    // "pupil" or "player", for the soft-lock report.
    const char* FighterKind() const { return GrabsOnContact() ? "pupil" : "player"; }

private:
    void NextPosition();
    Routine IEWaitForMove();
    Routine IEThrow();
    Routine IEUnBusy();
    Routine IEHide();

    int _currentHP = kHearts;
    double headwaySince_ = -1;  // game time of the roaming pupil's last ground gained; -1: none yet
    float closest_ = 0;         // its remaining way then
};
