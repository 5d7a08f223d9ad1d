#pragma once
// "Reference": a small scene built only from the engine's components (camera, light, mesh
// renderers with shadows, a sprite, an outlined box, a particle burst, a UI canvas). Its picture
// at one second is checked pixel by pixel, so the names and colours the check looks for live here.
#include "platform/core/MathTypes.h"

class Scene;

namespace reference {
inline constexpr const char* kRedBox = "Red Box";
inline constexpr const char* kBlueBox = "Blue Box";
inline constexpr const char* kOutlinedBox = "Outlined Box";
inline constexpr const char* kMarker = "Marker";
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kBarSlot = "Bar Slot";

inline constexpr Color kFloor{0.84f, 0.7f, 0.52f, 1};
inline constexpr Color kRed{0.85f, 0.22f, 0.2f, 1};
inline constexpr Color kBlue{0.22f, 0.42f, 0.88f, 1};
inline constexpr Color kGreen{0.3f, 0.75f, 0.35f, 1};
inline constexpr Color kOutline{1.0f, 0.85f, 0.1f, 1};
inline constexpr Color kMarkerColor{1.0f, 0.45f, 0.1f, 1};
inline constexpr Color kSlot{0.12f, 0.13f, 0.18f, 1};
inline constexpr Color kBarFill{0.95f, 0.3f, 0.2f, 1};
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr float kBarFillAmount = 0.5f;
// The splash bursts at this time, so it is in mid-air in the one-second picture.
inline constexpr float kSplashAt = 0.7f;
}  // namespace reference

void BuildReferenceScene(Scene& scene);
