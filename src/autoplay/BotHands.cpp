/*
 * Turns the bot's requests into injected touch, key and stick events spread over frames. A tap or
 * key goes down in the call that asks for it and comes up in the next Frame, while the look finger
 * keeps its own state and stays down until it is lifted.
 */
#include "autoplay/BotHands.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kLookRoam = 220;  // pixels from the anchor before the finger lifts and starts over
}

void BotHands::Frame() {
    if (tapHeld_) {
        Input::InjectTouch(kTapFinger, tapAt_, TouchPhase::Ended);
        tapHeld_ = false;
    }
    if (keyHeld_) {
        Input::InjectKey(key_, false);
        keyHeld_ = false;
    }
}

// Also false when the control has no RectTransform, since there is then no point to press.
bool BotHands::Tap(const Component& control) {
    const RectTransform* rect = control.gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    return TapAt(rect->GetScreenRect().center());
}

bool BotHands::TapAt(Vector2 p) {
    // A request made while busy is refused, not queued; the caller has to ask again.
    if (busy()) return false;
    Input::InjectTouch(kTapFinger, p, TouchPhase::Began);
    tapHeld_ = true;
    tapAt_ = p;
    return true;
}

bool BotHands::PressKey(Key key) {
    if (busy()) return false;
    Input::InjectKey(key, true);
    keyHeld_ = true;
    key_ = key;
    return true;
}

void BotHands::Drag(Vector2 pixels) {
    if (!lookDown_) {
        lookAt_ = lookAnchor;
        Input::InjectTouch(kLookFinger, lookAt_, TouchPhase::Began);
        lookDown_ = true;
        return;  // the press itself turns nothing; the move starts next frame
    }
    // From the anchor at 560,420, a finger at 770,420 asked to move 20 right would be 230 away,
    // over the 220 limit. It lifts, this drag is dropped, and the next call presses at the anchor
    // again.
    if (glm::length(lookAt_ + pixels - lookAnchor) > kLookRoam) {
        LiftLook();
        return;
    }
    if (glm::length(pixels) < 0.01f) {
        Input::InjectTouch(kLookFinger, lookAt_, TouchPhase::Stationary);
        return;
    }
    lookAt_ += pixels;
    Input::InjectTouch(kLookFinger, lookAt_, TouchPhase::Moved);
}

void BotHands::LiftLook() {
    if (!lookDown_) return;
    Input::InjectTouch(kLookFinger, lookAt_, TouchPhase::Ended);
    lookDown_ = false;
}

void BotHands::Stick(Vector2 s) {
    // Only a change is injected, so holding the stick costs no events.
    if (s == stick_) return;
    stick_ = s;
    Input::InjectStick(s);
}

void BotHands::ReleaseAll() {
    // Frame ends a tap or key that is still down.
    Frame();
    LiftLook();
    Stick({0, 0});
}
