#pragma once
// Particle effects as objects of their own, the way the game plays them: showing one activates its
// object (which starts it), a one-shot restarts when it is activated again. They start inactive.
#include "content/ParticlePresets.h"
#include "platform/core/GameObject.h"

namespace EffectFactory {
GameObject& Preset(Transform& parent, const char* name, ParticlePresets::Fill preset,
                   const Vector3& localPosition = {});
// Red puffs of steam rising from the head: a teacher losing her temper.
GameObject& Steam(Transform& parent, const Vector3& localPosition);
// A green cloud of stink.
GameObject& Stink(Transform& parent, const Vector3& localPosition);
// A jet of flame along the parent's forward axis.
GameObject& FlameJet(Transform& parent, const Vector3& localPosition);
}  // namespace EffectFactory
