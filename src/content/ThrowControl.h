#pragma once
// The chapter's throw control: the big round button (and the space bar on a desktop) throws what
// the player holds, flicking the first-person arm. The hand stays empty afterwards until the
// item panel fills it again.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

class Player;

class ThrowControl : public Component {
public:
    Ref<Player> player;
    Ref<Animator> arm;  // may be absent

    // The throw button's click.
    void Throw();
    void Update() override;
};
