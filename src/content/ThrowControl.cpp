#include "content/ThrowControl.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "player/Ball.h"
#include "player/Player.h"

void ThrowControl::Throw() {
    Player* p = player.get();
    if (!p || !p->currentBall || Time::timeScale() <= 0) return;
    std::optional<ActionItemData> item = p->currentActionItem;
    p->ThrowBall();
    if (Animator* a = arm.get()) a->SetTrigger("Throw");
    if (refill && item) {
        refillAt_ = Time::time() + std::max(kMinRefillDelay, static_cast<float>(item->cooldownTime));
        refillItem_ = std::move(item);
    }
}

void ThrowControl::Update() {
    if (Input::GetKeyDown(Key::Space)) Throw();
    if (!refillItem_ || Time::time() < refillAt_) return;
    Player* p = player.get();
    if (!p) return;
    // Something else (a developer key) may have filled the hand already.
    if (!p->currentBall) p->Equip(*refillItem_);
    refillItem_.reset();
}
