#include "content/TeacherPoseDriver.h"

#include "classroom/BossBehaviour.h"
#include "content/CharacterClips.h"

void TeacherPoseDriver::Update() {
    Animator* anim = animator.get();
    const BossBehaviour* b = behaviour.get();
    if (!anim || !b) return;
    if (watchingId_ == -2) watchingId_ = anim->ParameterId(CharacterClips::kWatching);
    const bool watching =
        b->currentState == BossState::Looking || b->currentState == BossState::LookingArroundAtPlayerPos;
    if (watching != watching_ && watchingId_ >= 0) anim->SetBool(watchingId_, watching);
    watching_ = watching;

    const bool vomiting = anim->IsInState("Vomit");
    if (vomiting != vomiting_)
        if (GameObject* fx = vomitFx.get()) fx->SetActive(vomiting);
    vomiting_ = vomiting;
}
