#pragma once
// The keyframe clips and animator graphs of every character kind. Parameter and event names are
// those the animation driver (BossAnimation) uses; a controller holds only the gestures its kind
// makes.
//
// The teacher's graph has two parameters of its own, set by TeacherPoseDriver: "Watching" (while
// she faces the class) turns her from writing at the board to glaring with her hands on her hips;
// "Striding" (while her agent carries her along) gets her up from a crouch.
#include "content/HumanoidRig.h"
#include "platform/anim/AnimatorController.h"

namespace CharacterClips {
inline constexpr const char* kWatching = "Watching";
inline constexpr const char* kStriding = "Striding";
inline constexpr const char* kLaugh = "Laugh";  // pupils laughing at the teacher (ClassReactions)

// Teaching, looking round, walking, panicking, scolding, two slaps (raising OnAttackComplete and
// OnAttack2Complete at their ends), vomiting, crouching on her feet and getting up. `tail` adds the
// monkey's tail swings.
ControllerPtr TeacherController(const RigMeasures& measures, bool tail);
// Seated pupils: idle, reading, hand up, looking round, waving (OnWaveComplete at its end),
// throwing (OnSpawnBall, then OnThrowBall at the release), ducking with looks left and right,
// getting up, laughing.
ControllerPtr PupilController(const RigMeasures& measures);
// The player's first-person arm: a flick when a throw leaves the hand.
ControllerPtr PlayerArmController();

// The teacher's two slaps end their attack at these times (the soft-lock check's longest attack).
inline constexpr float kTeacherSlapTime = 1.0f;
inline constexpr float kTeacherDoubleSlapTime = 1.7f;

// The throw clip's timing, for the benchmark and tests.
inline constexpr float kThrowSpawnTime = 0.12f;
inline constexpr float kThrowReleaseTime = 0.5f;
}  // namespace CharacterClips
