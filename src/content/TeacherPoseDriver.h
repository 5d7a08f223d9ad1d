#pragma once
// Tells the teacher's animator when she faces the class (looking round, or scolding at a pupil's
// place), so she glares with her hands on her hips instead of writing in the air, and when her
// agent carries her along; and shows her vomit while the vomit clip plays.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BossBehaviour;
class NavMeshAgent;

class TeacherPoseDriver : public Component {
public:
    Ref<BossBehaviour> behaviour;
    Ref<Animator> animator;
    Ref<NavMeshAgent> agent;
    Ref<GameObject> vomitFx;  // may be absent

    static constexpr float kStridingSpeed = 0.1f;  // m/s

    void Update() override;

private:
    int watchingId_ = -2;  // -2: not looked up yet
    int stridingId_ = -2;
    bool watching_ = false;
    bool striding_ = false;
    bool vomiting_ = false;
};
