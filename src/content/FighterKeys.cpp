/*
 * Passes key presses for jump, grab and throw to the fighter, once per press.
 */
#include "content/FighterKeys.h"

#include "bossfight/BF1Player.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"

void FighterKeys::Update() {
    BF1Player* p = player.get();
    if (!p) return;
    // With no navigator on top at all, the fighter still gets the keys.
    if (const FocusNavigator* top = FocusNavigator::top(); top && top != hudNavigator.get()) return;
    if (Input::GetKeyDown(Key::Space)) p->Jump();
    if (Input::GetKeyDown(Key::E)) p->Grab();
    if (Input::GetKeyDown(Key::F)) p->Throw();
}
