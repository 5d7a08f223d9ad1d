/*
 * Throws the held ball on a click or a space press, but not with an empty hand or time stopped.
 */
#include "content/ThrowControl.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "player/Player.h"

void ThrowControl::Throw() {
    Player* p = player.get();
    if (!p || !p->currentBall || Time::timeScale() <= 0) return;
    p->ThrowBall();
    if (Animator* a = arm.get()) a->SetTrigger("Throw");
}

void ThrowControl::Update() {
    if (Input::GetKeyDown(Key::Space)) Throw();
}
