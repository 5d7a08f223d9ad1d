#pragma once
// The moving half of the teacher: walks her with a NavMeshAgent, turns her with short tweens, tells
// arrival every frame and dispatches it by the state she set off from, runs the panic and vomit
// reactions to special objects, and sits her down when the class sits.
//
// Yaw 0 turns her away from the class, yaw 180 faces it (the scene places the class that way).
// Boss checks at start that the references below and the agent are there, so this half relies on
// them.
#include <functional>
#include <string_view>

#include "classroom/IBossBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "shell/ObjectType.h"

class Boss;
class BossAnimation;
class BossBehaviour;
class Student;

class BossMovement : public Component, public IBossBehaviour {
public:
    static constexpr float kTurnTime = 0.5f;
    static constexpr float kSitTime = 3.f;
    static constexpr float kVomitTime = 3.f;
    static constexpr int kPanicRuns = 3;
    static constexpr float kPanicRadius = 0.85f;
    static constexpr float kPanicSampleDistance = 1.0f;

    Ref<Boss> boss;
    Ref<BossAnimation> bossAnimation;
    Ref<BossBehaviour> bossBehaviour;
    Ref<Student> target;         // the pupil she deals with: the thrower of the last accepted hit
    Ref<Transform> teachingPos;  // her place at the board
    int countPanicTime = 0;      // panic runs started in the current panic; kept afterwards

    // Every frame (from Boss): the arrival test and what follows arrival.
    void UpdateMovement();

    // IBossBehaviour: the moving half of each state.
    void Teach() override;
    void Looking() override;
    void Finding() override;
    void Chase() override;
    void Move() override;

    void Scold();
    void TurnBackTeachingPos();
    void Sit();
    void HitSpecial(ObjectType type);

    // The agent on this object, found at first use; null when there is none.
    NavMeshAgent* agent();
    // The first reference or sibling this half cannot do without that is missing; empty when none.
    std::string_view MissingWiring();
    // A point for a panic run: inside a sphere of 0.85 around the origin, moved onto the floor
    // when the floor is within 1.0 of it.
    static Vector3 GetRandomPosition();

private:
    void OnCompleteAiPath();
    void SetOff(bool unStop);
    void TurnToYaw(float yaw, float duration, std::function<void()> then = {});
    Routine IESit();
    Routine IEVomit();

    Ref<NavMeshAgent> _agent;
    Coroutine corSit_;
    bool sitting_ = false;   // between sitting down and standing up
    bool vomiting_ = false;  // between a diaper hit and the end of the vomiting
};
