#pragma once
// What the teacher's hits and her slap sound like: one short impact per kind of object that
// strikes her (a paper thump, a metal tink, a splash, a furry squeak, a buzz, a zap, a squelch,
// a burst of flame), the hard slap she gives a caught pupil, and the cue that she is about to
// turn round (the chalk stops).
#include "platform/audio/synth/Dsp.h"

namespace sounds {

using synth::Buffer;

Buffer HitPaper();
Buffer HitMetal();
Buffer HitWater();
Buffer HitFur();
Buffer HitBuzz();
Buffer HitZap();
Buffer HitSquelch();
Buffer HitFire();
// Loud on purpose: a full, saturated smack with a body behind the crack, so the punishment is
// the loudest impact of the lesson.
Buffer HardSlap();
Buffer MonkeyHardSlap();
// The chalk's last tap and her breath in, half a second before she turns.
Buffer TurnCue();

}  // namespace sounds

// Registers the sounds above under their clip names (the slaps under the teacher's own slap
// names); calling it again changes nothing.
void RegisterImpactSounds();
