#pragma once
// The chapter's throw control: the big round button (and the space bar on a desktop) throws what
// the player holds, flicking the first-person arm. The hand is refilled with the same item once
// its cool-down has passed, so a chapter can be played through with the paper balls alone.
#include <optional>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "shell/ActionItemData.h"

class Player;

class ThrowControl : public Component {
public:
    static constexpr float kMinRefillDelay = 0.6f;  // seconds, however short the cool-down
    Ref<Player> player;
    Ref<Animator> arm;  // may be absent
    bool refill = true;

    // The throw button's click.
    void Throw();
    void Update() override;

    bool refillPending() const { return refillItem_.has_value(); }

private:
    std::optional<ActionItemData> refillItem_;
    double refillAt_ = 0;
};
