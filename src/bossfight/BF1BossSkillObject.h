#pragma once
// The boss's club: a trigger that hurts every fighter it starts touching while it is out.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Collider;

class BF1BossSkillObject : public Component {
public:
    Ref<Collider> thisCollider;

    void SetEnableCollider(bool enable);
    void OnTriggerEnter(Collider& other) override;
};
