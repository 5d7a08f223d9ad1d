/*
 * Holds named colour constants as red, green and blue from 0 to 1, with a fourth opacity value
 * where something should show through. They are compile-time values without state, and being
 * inline they can be included by many source files without clashing. Popups.cpp takes its button
 * green and light text from here and keeps its card and ink colours to itself.
 */
#pragma once
// The classroom's colours in one place, so the room, the characters and the HUD agree.
#include "platform/core/MathTypes.h"

namespace Palette {
// Room.
inline constexpr Color kWall{0.95f, 0.88f, 0.74f};
inline constexpr Color kWainscot{0.56f, 0.71f, 0.58f};
inline constexpr Color kSkirting{0.42f, 0.32f, 0.24f};
inline constexpr Color kCeiling{0.97f, 0.96f, 0.92f};
inline constexpr Color kFloorA{0.78f, 0.57f, 0.37f};
// Each channel is 0.04 or 0.05 below kFloorA, so the two tones differ in brightness and hardly in
// hue.
inline constexpr Color kFloorB{0.73f, 0.52f, 0.33f};
inline constexpr Color kBoard{0.17f, 0.33f, 0.26f};
inline constexpr Color kBoardFrame{0.58f, 0.39f, 0.22f};
inline constexpr Color kChalk{0.95f, 0.95f, 0.92f};
inline constexpr Color kChalkYellow{0.98f, 0.9f, 0.45f};
inline constexpr Color kDeskTop{0.88f, 0.7f, 0.46f};
inline constexpr Color kDeskMetal{0.34f, 0.42f, 0.52f};
inline constexpr Color kChairSeat{0.84f, 0.64f, 0.4f};
inline constexpr Color kChairFrameA{0.2f, 0.58f, 0.64f};
inline constexpr Color kChairFrameB{0.93f, 0.55f, 0.26f};
inline constexpr Color kTeacherDesk{0.55f, 0.35f, 0.22f};
inline constexpr Color kWindowFrame{0.97f, 0.97f, 0.95f};
inline constexpr Color kGlass{0.66f, 0.84f, 0.97f};
inline constexpr Color kDoor{0.62f, 0.42f, 0.26f};
inline constexpr Color kBrass{0.85f, 0.7f, 0.3f};
inline constexpr Color kPlantGreen{0.3f, 0.62f, 0.32f};
inline constexpr Color kPot{0.78f, 0.42f, 0.28f};
inline constexpr Color kShelf{0.64f, 0.46f, 0.3f};

// People.
inline constexpr Color kSkinLight{0.98f, 0.82f, 0.68f};
// The looks in Pupils.cpp write their skin colours out as numbers, Leo and Ava with these same
// three, so a change here does not reach them.
inline constexpr Color kSkinMedium{0.86f, 0.66f, 0.48f};
inline constexpr Color kSkinDark{0.6f, 0.42f, 0.3f};
inline constexpr Color kEye{0.12f, 0.1f, 0.1f};
inline constexpr Color kMouth{0.72f, 0.3f, 0.3f};
inline constexpr Color kShoe{0.22f, 0.18f, 0.17f};

// HUD.
inline constexpr Color kHudPanel{0.1f, 0.1f, 0.16f, 0.72f};
inline constexpr Color kHudTrack{0.18f, 0.12f, 0.14f, 0.9f};
inline constexpr Color kAngerFill{0.95f, 0.27f, 0.2f};
inline constexpr Color kAngerFillTop{1.0f, 0.55f, 0.25f};
inline constexpr Color kCoin{1.0f, 0.8f, 0.2f};
inline constexpr Color kCoinRim{0.85f, 0.55f, 0.1f};
// Popups.cpp uses this for its go-ahead buttons, its sliders and the ON face of the vibration
// switch, so a change shows in all of them.
inline constexpr Color kButtonGreen{0.3f, 0.75f, 0.35f};
inline constexpr Color kThrowButton{0.98f, 0.45f, 0.22f};
inline constexpr Color kThrowButtonRim{0.75f, 0.25f, 0.12f};
inline constexpr Color kTextLight{1, 1, 1};
inline constexpr Color kShadow{0, 0, 0, 0.45f};
}  // namespace Palette
