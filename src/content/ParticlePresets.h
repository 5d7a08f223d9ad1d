#pragma once
// The game's particle looks, each a function that fills an effect's settings: hit sparks, a fire,
// a swarm of bees, crackling lightning, a water splash. A scene may adjust the settings after (a
// bigger fire, a busier swarm). Each starts from the same shared settings, so applying one over
// another leaves nothing of the first behind.
#include "platform/render/ParticleSystem.h"

namespace ParticlePresets {
using Fill = void (*)(ParticleSystem&);

void HitSparks(ParticleSystem& p);  // a quick star of hot sparks where something struck
void Fire(ParticleSystem& p);       // flames licking upwards, hot at the root, smoky at the tip
void Bees(ParticleSystem& p);       // a few bees wandering round the hive, following it
void Lightning(ParticleSystem& p);  // jittering blue-white crackle around the struck spot
void Splash(ParticleSystem& p);     // a water balloon bursting: droplets up and out, then falling
}  // namespace ParticlePresets
