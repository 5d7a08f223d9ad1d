#pragma once
// The boss fight's clips and animator graphs: the teacher walking in and transforming (the
// transformation raises OnChangeBoss at its end, which swaps in the boss model), the boss model's
// idle, hurt, angry, smash, cast and death, and the fighter pupils' idle and run (with a footstep
// event, PlayWalkAnim, on each foot).
#include "content/HumanoidRig.h"
#include "platform/anim/AnimatorController.h"

namespace BossFightClips {
inline constexpr float kTransformTime = 1.6f;
ControllerPtr WalkInController(const RigMeasures& measures, bool tail);
ControllerPtr BossController(const RigMeasures& measures, bool tail);
ControllerPtr FighterController(const RigMeasures& measures);
}  // namespace BossFightClips
