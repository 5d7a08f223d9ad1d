#pragma once
// What the player is doing with fingers, mouse, keyboard and gamepad, as game code reads it.
//
// Everything that arrives between two frames (SDL events through InputSystem, or the injection
// calls below in headless runs and tests) is queued and applied at the start of the next frame, so
// a whole frame sees one consistent state. The mouse's left button is finger 0.
//
// Phases: a touch is Began on its first frame, then Moved (it moved since the last frame) or
// Stationary, then Ended or Canceled for one frame, after which it is gone. A press and release
// inside one frame still shows Began on one frame and Ended on the next.
//
// Axes "Horizontal" and "Vertical": arrows/WASD and the gamepad's left stick. GetAxis smooths the
// keys (rises at 3 units/s, falls back at 3 units/s, snaps to 0 when reversing) while the stick is
// taken as it is; whichever is larger in magnitude wins. GetAxisRaw gives the keys as -1/0/1,
// otherwise the stick.
#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/input/InputTypes.h"

class Input {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle
    static constexpr float kStickDeadZone = 0.19f;

    static int touchCount();
    // Out-of-range indices log and give a Canceled touch with fingerId -1.
    static Touch GetTouch(int index);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // The open gamepad's buttons.
    static bool GetButton(GamepadButton button);
    static bool GetButtonDown(GamepadButton button);
    static bool GetButtonUp(GamepadButton button);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // pixels, y upward, z = 0

    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);

    // Feed for headless runs and tests; applied at the start of the next frame.
    // Began presses a finger, Moved/Stationary move it, Ended lifts it, Canceled drops it.
    static void InjectTouch(int fingerId, Vector2 position, TouchPhase phase);
    static void InjectKey(Key key, bool down);
    // Button 0 also drives finger 0, as a real mouse does.
    static void InjectMouseButton(int button, bool down, Vector2 position);
    static void InjectMouseMove(Vector2 position);
    // Gamepad left stick, each axis in -1..1 with y upward.
    static void InjectStick(Vector2 leftStick);
    static void InjectButton(GamepadButton button, bool down);

    // Moves the state to the current frame; a second call in the same frame does nothing.
    static void Update();
    // Forgets every touch, key, button and queued event.
    static void Reset();
    // Lifts everything held (focus lost): touches cancel, keys and buttons come up next frame.
    static void ReleaseAll();
};
