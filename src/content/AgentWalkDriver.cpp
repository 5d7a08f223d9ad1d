/*
 * Compares the agent's speed with the threshold in each update and writes the animator's bool only
 * when the answer changes.
 */
#include "content/AgentWalkDriver.h"

#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"

void AgentWalkDriver::Update() {
    NavMeshAgent* a = agent.get();
    Animator* anim = animator.get();
    if (!a || !anim) return;
    const bool walking = glm::length(a->velocity()) > walkingSpeed;
    if (walking == walking_) return;
    walking_ = walking;
    anim->SetBool("Walk", walking);
}
