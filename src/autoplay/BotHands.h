#pragma once
// The bot's fingers and keys: every press goes through the injection feed, as a device's events
// do, and shows on the next frame. One tap and one key at a time; the look finger drags on the
// open classroom, away from the controls, and lifts to start over before it runs off.
#include "platform/core/MathTypes.h"
#include "platform/input/InputTypes.h"

class Component;

class BotHands {
public:
    static constexpr int kTapFinger = 7;
    static constexpr int kLookFinger = 8;

    // Called once per frame, before anything new is asked for: finishes what began last frame.
    void Frame();
    bool busy() const { return tapHeld_ || keyHeld_; }

    // A tap in the middle of a control's rectangle; false when the hands are busy.
    bool Tap(const Component& control);
    bool TapAt(Vector2 screenPoint);
    bool PressKey(Key key);
    // Drags the look finger by this many pixels (y upward) this frame.
    void Drag(Vector2 pixels);
    void LiftLook();
    void Stick(Vector2 leftStick);
    void ReleaseAll();

    Vector2 lookAnchor{560, 420};

private:
    bool tapHeld_ = false;
    Vector2 tapAt_{};
    bool keyHeld_ = false;
    Key key_{};
    bool lookDown_ = false;
    Vector2 lookAt_{};
    Vector2 stick_{};
};
