#pragma once
// Walks a model while its navigation agent carries it: the animator's "Walk" follows the agent's
// speed (the teacher's walk-in, which only sets her destination).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Animator;
class NavMeshAgent;

class AgentWalkDriver : public Component {
public:
    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;
    float walkingSpeed = 0.15f;  // m/s; slower counts as standing
    void Update() override;

private:
    bool walking_ = false;
};
