/*
 * Turns the teacher's state and speed into animator flags, and the animator's vomit state into the
 * effect's visibility. Each is passed on only when it differs from the previous frame's value.
 */
#include "content/TeacherPoseDriver.h"

#include "classroom/BossBehaviour.h"
#include "content/CharacterClips.h"
#include "platform/nav/NavMeshAgent.h"

void TeacherPoseDriver::Update() {
    Animator* anim = animator.get();
    const BossBehaviour* b = behaviour.get();
    if (!anim || !b) return;
    // Looked up once an animator is there; a negative result makes the SetBool below be skipped.
    if (watchingId_ == -2) watchingId_ = anim->ParameterId(CharacterClips::kWatching);
    const bool watching =
        b->currentState == BossState::Looking || b->currentState == BossState::LookingArroundAtPlayerPos;
    if (watching != watching_ && watchingId_ >= 0) anim->SetBool(watchingId_, watching);
    watching_ = watching;

    if (stridingId_ == -2) stridingId_ = anim->ParameterId(CharacterClips::kStriding);
    const NavMeshAgent* a = agent.get();
    const Vector3 v = a ? a->velocity() : Vector3(0);
    // Compares squares, which spares a root: 0.1 m/s becomes 0.01.
    const bool striding =
        a && a->enabled() && !a->isStopped() && glm::dot(v, v) > kStridingSpeed * kStridingSpeed;
    if (striding != striding_ && stridingId_ >= 0) anim->SetBool(stridingId_, striding);
    striding_ = striding;

    const bool vomiting = anim->IsInState("Vomit");
    if (vomiting != vomiting_)
        if (GameObject* fx = vomitFx.get()) fx->SetActive(vomiting);
    vomiting_ = vomiting;
}
