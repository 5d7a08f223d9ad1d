#pragma once
// Particle effects are objects of their own that play while active: playing one restarts it from
// the beginning, stopping it hides it (and clears what it had emitted). An absent effect does
// nothing.
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace Effects {
inline void Play(const Ref<GameObject>& fx) {
    GameObject* go = fx.get();
    if (!go) return;
    go->SetActive(false);
    go->SetActive(true);
    // An effect that does not start by itself when shown is started by hand.
    if (ParticleSystem* ps = go->GetComponent<ParticleSystem>(); ps && !ps->playOnAwake) ps->Play();
}
inline void Stop(const Ref<GameObject>& fx) {
    if (GameObject* go = fx.get()) go->SetActive(false);
}
}  // namespace Effects
