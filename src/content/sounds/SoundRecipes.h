#pragma once
// The game's sound recipes: one function per clip, each returning finished samples. GameSounds
// registers them with the engine's sound bank under the game's clip names.
#include <cstdint>

#include "platform/audio/synth/Dsp.h"

namespace sounds {

using synth::Buffer;

// Interface and effects.
Buffer MouseClick();
Buffer Slap();
Buffer HitThunk();
Buffer FireWhoosh();
Buffer ElectricBuzz();
Buffer ThrowWhoosh();
Buffer BeeSwarm();
Buffer Win();
Buffer Lose();
Buffer CoinGet();
Buffer CashOut();
Buffer CastAoe();
Buffer HitAoe();
Buffer Footstep(int variant);
Buffer Revive();

// Voices.
Buffer TeacherThreaten(int variant);
Buffer TeacherAngry();
Buffer TeacherInsane();
Buffer TeacherScold();
Buffer TeacherDamage();
Buffer TeacherCaught();
Buffer ScreamLong();
Buffer TeacherFire();
Buffer TeacherZap();
Buffer TeacherVomit();
Buffer StudentLaugh(int variant);
Buffer StudentHello(int variant);
Buffer StudentScared();
Buffer StudentCry();
Buffer StudentDie();
Buffer PlayerHurt(int variant);
Buffer MonkeyScreamShort();
Buffer MonkeyScreamLong();
Buffer MonkeySlap();
Buffer MonkeyScold(int variant);
Buffer MonkeyTrolled();
Buffer MonkeyThrowBanana();
Buffer MonkeyDie();
Buffer MonkeyAttack();
Buffer MonkeyHurt(int variant);
Buffer BossTaunt(int variant);
Buffer BossDie();

// Music loops, each over a minute long; their lengths are known without building them.
Buffer GameMusic();  // chapter 1's
Buffer ChapterMusic(int chapter);
float ChapterMusicSeconds(int chapter);
Buffer MenuMusic();
float MenuMusicSeconds();
// The boss fight's layers: 0 the band, 1 the brass and a busier beat, 2 the lead.
Buffer BossMusic(int layer);
float BossMusicSeconds();

// Layers shared between recipes (not finished: no normalising or fades).
Buffer SlapLayer(std::uint32_t seed);
Buffer WhooshLayer(float seconds, float fromHz, float peakHz, float toHz, std::uint32_t seed);
void AddCrackle(Buffer& b, float from, float to, float perSecond, float gain, std::uint32_t seed);
Buffer BuzzLayer(float seconds, float hz, std::uint32_t seed);

}  // namespace sounds
