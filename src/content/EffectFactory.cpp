/*
 * Creates child objects that carry one configured particle system each and hands them back
 * switched off. A shared helper makes and places the object, then each builder adds the system and
 * sets its look, either from a preset or value by value. The caller starts an effect by activating
 * the returned object.
 */
#include "content/EffectFactory.h"

#include <string>

#include "platform/core/Log.h"

namespace {

GameObject& Make(Transform& parent, const char* name, const Vector3& localPosition) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().localPosition(localPosition);
    // Switched off before the particle system is added, so that nothing plays while its settings
    // are still being filled in.
    go.SetActive(false);
    return go;
}

}  // namespace

GameObject& EffectFactory::Preset(Transform& parent, const char* name, ParticlePresets::Fill preset,
                                  const Vector3& localPosition) {
    GameObject& go = Make(parent, name, localPosition);
    ParticleSystem& p = go.AddComponent<ParticleSystem>();
    // A missing preset is logged but still yields a working object, so callers can use the
    // returned reference without a check.
    if (preset)
        preset(p);
    else
        Log::Error(std::string("EffectFactory.Preset: no look given for '") + name +
                   "'; it plays the plain default");
    return go;
}

GameObject& EffectFactory::Steam(Transform& parent, const Vector3& localPosition) {
    GameObject& go = Make(parent, "AngryFx", localPosition);
    ParticleSystem& p = go.AddComponent<ParticleSystem>();
    p.rateOverTime = 16;
    p.startLifetime = {0.6f, 1.0f};
    p.startSpeed = {0.5f, 0.9f};
    p.startSize = {0.08f, 0.14f};
    p.startColor = {1.0f, 0.35f, 0.3f, 0.9f};
    p.startColor2 = {1.0f, 0.75f, 0.7f, 0.8f};
    p.shape = ParticleShape::Cone;
    p.shapeRadius = 0.08f;
    p.coneAngle = 35;
    p.drag = 1.2f;
    p.colorOverLifetime = {{0, {1, 1, 1, 0.2f}}, {0.2f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    p.sizeOverLifetimeStart = 0.6f;
    p.sizeOverLifetimeEnd = 1.6f;
    // At 16 a second and at most 1 second of life, about 16 puffs are alive at once, so the cap
    // leaves room.
    p.maxParticles = 24;
    return go;
}

GameObject& EffectFactory::Stink(Transform& parent, const Vector3& localPosition) {
    GameObject& go = Make(parent, "PoisonFx", localPosition);
    ParticleSystem& p = go.AddComponent<ParticleSystem>();
    p.duration = 2.0f;
    // One shot: it emits for 2 seconds, then the last puffs fade out within another 1.4.
    p.looping = false;
    p.rateOverTime = 30;
    p.bursts = {{0.0f, 16}};
    p.startLifetime = {0.8f, 1.4f};
    p.startSpeed = {0.2f, 0.6f};
    p.startSize = {0.12f, 0.22f};
    p.startColor = {0.45f, 0.85f, 0.2f, 0.85f};
    p.startColor2 = {0.65f, 0.75f, 0.15f, 0.8f};
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.2f;
    p.noise = 1.5f;
    p.colorOverLifetime = {{0, {1, 1, 1, 0.3f}}, {0.2f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    p.sizeOverLifetimeEnd = 1.8f;
    // Must hold the opening burst plus the steady stream: 16 + 30 x 1.4 is 58 at most. A higher
    // rate or longer life needs a higher cap.
    p.maxParticles = 64;
    return go;
}

GameObject& EffectFactory::FlameJet(Transform& parent, const Vector3& localPosition) {
    GameObject& go = Make(parent, "Flame", localPosition);
    go.transform().localEulerAngles({90, 0, 0});  // the cone's axis (+y) along the parent's forward
    ParticleSystem& p = go.AddComponent<ParticleSystem>();
    // The preset goes first because it fills in the whole look; the lines below then override what
    // makes a flame a narrow jet. Called later, it could undo them.
    ParticlePresets::Fire(p);
    p.startSpeed = {2.2f, 3.2f};
    p.gravityModifier = 0;
    p.startSize = {0.08f, 0.16f};
    p.coneAngle = 10;
    p.shapeRadius = 0.03f;
    p.startLifetime = {0.35f, 0.55f};
    p.rateOverTime = 60;
    return go;
}
