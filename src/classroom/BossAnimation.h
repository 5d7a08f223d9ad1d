#pragma once
// The animation driver of every humanoid model (the teacher, the classmates, the player's pupil):
// named gestures become parameters of the model's Animator, and the clips' animation events run
// the callbacks the character's logic set.
// Each model's controller has only the gestures it uses; the others are ignored by the animator.
#include <functional>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

class BossAnimation : public Component {
public:
    BossAnimation();

    Ref<Transform> ThrowPos;  // the hand point where a pupil holds and releases an object

    // Run by the animation events of the same names (without the "Action"); may be empty.
    std::function<void()> OnAttackCompleteAction;
    std::function<void()> OnAttack2CompleteAction;
    std::function<void()> OnWaveCompleteAction;
    std::function<void()> OnSpawnBallAction;
    std::function<void()> OnThrowBallAction;
    std::function<void()> OnChangeBossAction;
    std::function<void()> OnPlayWalkAnimAction;  // run by the event PlayWalkAnim

    // Gestures.
    void Walk(bool walk);
    void Teach(bool teach);
    void LookLeft();
    void LookRight();
    void LookArround();
    void Attack();
    void SpecialAttack();
    void Panic(bool panic);
    void Sit(bool sit);
    void Scold();
    void Vomit();
    void ReadBook();
    void Wave();
    void HandUp();
    void Throw();
    void ChangeBoss();

    // Animation events (registered as messages, so clip events reach them by name).
    void OnAttackComplete() { Run(OnAttackCompleteAction); }
    void OnAttack2Complete() { Run(OnAttack2CompleteAction); }
    void OnWaveComplete() { Run(OnWaveCompleteAction); }
    void OnSpawnBall() { Run(OnSpawnBallAction); }
    void OnThrowBall() { Run(OnThrowBallAction); }
    void OnChangeBoss() { Run(OnChangeBossAction); }
    void PlayWalkAnim() { Run(OnPlayWalkAnimAction); }

    // The model's animator, found on this object at first use; null when the model has none.
    Animator* animator();

private:
    static void Run(const std::function<void()>& action);
    void SetTrigger(std::string_view name);

    Ref<Animator> _animator;
};
