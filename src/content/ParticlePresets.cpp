#include "content/ParticlePresets.h"

namespace {

// What every look shares; each then sets what makes it look like itself.
void Shared(ParticleSystem& p) {
    p.duration = 1;
    p.looping = true;
    p.rateOverTime = 0;
    p.bursts.clear();
    p.gravityModifier = 0;
    p.drag = 0;
    p.noise = 0;
    p.simulationSpace = ParticleSpace::World;
    p.colorOverLifetime = {};
    p.sizeOverLifetimeStart = p.sizeOverLifetimeEnd = 1;
}

}  // namespace

void ParticlePresets::HitSparks(ParticleSystem& p) {
    Shared(p);
    p.duration = 0.5f;
    p.looping = false;
    p.bursts = {{0.0f, 32}};
    p.startLifetime = {0.25f, 0.5f};
    p.startSpeed = {3.5f, 7.0f};
    p.startSize = {0.07f, 0.13f};
    p.startColor = {1.0f, 1.0f, 0.75f, 1};
    p.startColor2 = {1.0f, 0.8f, 0.3f, 1};
    p.gravityModifier = 0.6f;
    p.drag = 3;
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.05f;
    p.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.5f, {1, 0.7f, 0.3f, 1}}, {1, {1, 0.35f, 0.1f, 0}}};
    p.sizeOverLifetimeEnd = 0.3f;
    p.maxParticles = 56;
}

void ParticlePresets::Fire(ParticleSystem& p) {
    Shared(p);
    p.rateOverTime = 45;
    p.startLifetime = {0.5f, 0.9f};
    p.startSpeed = {0.6f, 1.3f};
    p.startSize = {0.16f, 0.3f};
    p.startColor = {1.0f, 0.85f, 0.35f, 1};
    p.startColor2 = {1.0f, 0.6f, 0.15f, 1};
    p.gravityModifier = -0.12f;
    p.drag = 0.8f;
    p.shape = ParticleShape::Cone;
    p.shapeRadius = 0.14f;
    p.coneAngle = 12;
    p.colorOverLifetime = {{0, {1, 1, 0.8f, 0.9f}},
                           {0.35f, {1, 0.6f, 0.2f, 0.85f}},
                           {0.75f, {0.8f, 0.2f, 0.05f, 0.5f}},
                           {1, {0.3f, 0.1f, 0.05f, 0}}};
    p.sizeOverLifetimeEnd = 0.35f;
    p.maxParticles = 64;
}

void ParticlePresets::Bees(ParticleSystem& p) {
    Shared(p);
    p.rateOverTime = 8;
    p.bursts = {{0.0f, 8}};  // a swarm at once, not one bee at a time
    p.startLifetime = {2.0f, 3.0f};
    p.startSpeed = {0.3f, 0.7f};
    p.startSize = {0.09f, 0.12f};
    p.startColor = {1.0f, 0.82f, 0.1f, 1};
    p.startColor2 = {0.55f, 0.38f, 0.05f, 1};
    p.noise = 9;  // the buzzing wander
    p.drag = 1.5f;
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.4f;
    p.simulationSpace = ParticleSpace::Local;  // the swarm follows the hive (or the head) it is round
    p.colorOverLifetime = {{0, {1, 1, 1, 0}}, {0.1f, {1, 1, 1, 1}}, {0.9f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    p.maxParticles = 32;
}

void ParticlePresets::Lightning(ParticleSystem& p) {
    Shared(p);
    p.rateOverTime = 200;
    p.startLifetime = {0.1f, 0.25f};
    p.startSpeed = {2.0f, 5.0f};
    p.startSize = {0.06f, 0.14f};
    p.startColor = {1.0f, 1.0f, 1.0f, 1};
    p.startColor2 = {0.6f, 0.8f, 1.0f, 1};
    p.noise = 60;  // the crackle's jitter
    p.drag = 5;
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.35f;
    p.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.6f, {0.7f, 0.85f, 1, 0.9f}}, {1, {0.4f, 0.5f, 1, 0}}};
    p.sizeOverLifetimeEnd = 0.5f;
    p.maxParticles = 96;
}

void ParticlePresets::Splash(ParticleSystem& p) {
    Shared(p);
    p.duration = 1;
    p.looping = false;
    p.bursts = {{0.0f, 36}};
    p.startLifetime = {0.5f, 0.9f};
    p.startSpeed = {2.0f, 4.0f};
    p.startSize = {0.06f, 0.12f};
    p.startColor = {0.6f, 0.85f, 1.0f, 0.95f};
    p.startColor2 = {0.4f, 0.7f, 1.0f, 0.95f};
    p.gravityModifier = 1;
    p.drag = 0.5f;
    p.shape = ParticleShape::Cone;
    p.shapeRadius = 0.15f;
    p.coneAngle = 45;
    p.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}};
    p.maxParticles = 48;
}
