#pragma once
// Plain input values that game code reads: touches and keys. No SDL types leak out of here.
#include <cstdint>

#include "platform/core/MathTypes.h"

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position{0, 0};       // pixels, (0,0) at the bottom-left, y upward
    Vector2 deltaPosition{0, 0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

// Keys by their place on the keyboard (a French layout still moves with the WASD positions).
// clang-format off
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// Gamepad buttons by their place on a standard pad: A is the bottom face button, B the right one.
enum class GamepadButton : uint8_t { A, B, X, Y, Back, Start, DPadUp, DPadDown, DPadLeft, DPadRight, Count };
