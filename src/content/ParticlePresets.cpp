/*
 * Fills a particle system's settings from fixed tables, one table for each effect. A public
 * function hands its table to Apply, which writes the table's fields into the system, including
 * those the table left at their defaults. The tables are constant and shared, so whatever a scene
 * adjusts afterwards changes its own particle system and not the look. A new setting needs both a
 * field in Look and a line in Apply, or values from an earlier look stay behind.
 */
#include "content/ParticlePresets.h"

namespace {

// A look, setting by setting. What a look leaves out is what every look shares, so filling one
// over another leaves nothing of the first behind.
struct Look {
    // These defaults are what a table gets when it does not name a field; changing one alters the
    // looks that leave it out.
    float duration = 1;
    bool looping = true;
    float rateOverTime = 0;
    int burst = 0;  // particles all at once as it starts, if any
    MinMax startLifetime, startSpeed, startSize;
    Color startColor, startColor2;
    float gravityModifier = 0;
    float noise = 0;
    float drag = 0;
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.1f;
    float coneAngle = 25;  // of a cone
    ParticleSpace simulationSpace = ParticleSpace::World;
    ColorGradient colorOverLifetime;
    float sizeOverLifetimeEnd = 1;
    int maxParticles = 100;
};

void Apply(ParticleSystem& p, const Look& look) {
    p.duration = look.duration;
    p.looping = look.looping;
    p.rateOverTime = look.rateOverTime;
    // Bursts are a list, so an earlier look's entries have to be cleared before adding; Bees
    // followed by Fire would otherwise keep the burst of 8.
    p.bursts.clear();
    if (look.burst > 0) p.bursts.push_back({0.0f, look.burst});
    p.startLifetime = look.startLifetime;
    p.startSpeed = look.startSpeed;
    p.startSize = look.startSize;
    p.startColor = look.startColor;
    p.startColor2 = look.startColor2;
    p.gravityModifier = look.gravityModifier;
    p.noise = look.noise;
    p.drag = look.drag;
    p.shape = look.shape;
    p.shapeRadius = look.shapeRadius;
    p.coneAngle = look.coneAngle;
    p.simulationSpace = look.simulationSpace;
    p.colorOverLifetime = look.colorOverLifetime;
    // The start is pinned at 1, which makes sizeOverLifetimeEnd a fraction of the size at birth: a
    // spark born at 0.1 with an end of 0.3 shrinks to 0.03.
    p.sizeOverLifetimeStart = 1;
    p.sizeOverLifetimeEnd = look.sizeOverLifetimeEnd;
    p.maxParticles = look.maxParticles;
}

// The named fields must stay in the order Look declares them, or the table does not compile. With
// no rate given, the 32 sparks of the burst are the whole effect, well inside the limit of 56.
const Look kHitSparks{
    .duration = 0.5f,
    .looping = false,
    .burst = 32,
    .startLifetime = {0.25f, 0.5f},
    .startSpeed = {3.5f, 7.0f},
    .startSize = {0.07f, 0.13f},
    .startColor = {1.0f, 1.0f, 0.75f, 1},
    .startColor2 = {1.0f, 0.8f, 0.3f, 1},
    .gravityModifier = 0.6f,
    .drag = 3,
    .shape = ParticleShape::Sphere,
    .shapeRadius = 0.05f,
    .colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.5f, {1, 0.7f, 0.3f, 1}}, {1, {1, 0.35f, 0.1f, 0}}},
    .sizeOverLifetimeEnd = 0.3f,
    .maxParticles = 56,
};

// Negative gravity makes the flames rise. At 45 a second and at most 0.9 seconds of life about 41
// are alive together, so the limit of 64 leaves room; a scene that raises the rate much further
// has to raise maxParticles too.
const Look kFire{
    .rateOverTime = 45,
    .startLifetime = {0.5f, 0.9f},
    .startSpeed = {0.6f, 1.3f},
    .startSize = {0.16f, 0.3f},
    .startColor = {1.0f, 0.85f, 0.35f, 1},
    .startColor2 = {1.0f, 0.6f, 0.15f, 1},
    .gravityModifier = -0.12f,
    .drag = 0.8f,
    .shape = ParticleShape::Cone,
    .shapeRadius = 0.14f,
    .coneAngle = 12,
    .colorOverLifetime = {{0, {1, 1, 0.8f, 0.9f}},
                          {0.35f, {1, 0.6f, 0.2f, 0.85f}},
                          {0.75f, {0.8f, 0.2f, 0.05f, 0.5f}},
                          {1, {0.3f, 0.1f, 0.05f, 0}}},
    .sizeOverLifetimeEnd = 0.35f,
    .maxParticles = 64,
};

// The limit is exactly used up: 8 a second living up to 3 seconds makes 24, and the opening burst
// adds 8 for 32. A busier swarm needs a higher maxParticles. The colour keys fade each bee in over
// the first tenth of its life and out over the last.
const Look kBees{
    .rateOverTime = 8,
    .burst = 8,  // a swarm at once, not one bee at a time
    .startLifetime = {2.0f, 3.0f},
    .startSpeed = {0.3f, 0.7f},
    .startSize = {0.09f, 0.12f},
    .startColor = {1.0f, 0.82f, 0.1f, 1},
    .startColor2 = {0.55f, 0.38f, 0.05f, 1},
    .noise = 9,  // the buzzing wander
    .drag = 1.5f,
    .shape = ParticleShape::Sphere,
    .shapeRadius = 0.4f,
    .simulationSpace = ParticleSpace::Local,  // the swarm follows the hive (or the head) it is round
    .colorOverLifetime = {{0, {1, 1, 1, 0}}, {0.1f, {1, 1, 1, 1}}, {0.9f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}},
    .maxParticles = 32,
};

// Very short lives at a high rate give the flicker: 200 a second for at most 0.25 seconds keeps no
// more than about 50 alive, of 96 allowed.
const Look kLightning{
    .rateOverTime = 200,
    .startLifetime = {0.1f, 0.25f},
    .startSpeed = {2.0f, 5.0f},
    .startSize = {0.06f, 0.14f},
    .startColor = {1.0f, 1.0f, 1.0f, 1},
    .startColor2 = {0.6f, 0.8f, 1.0f, 1},
    .noise = 60,  // the crackle's jitter
    .drag = 5,
    .shape = ParticleShape::Sphere,
    .shapeRadius = 0.35f,
    .colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.6f, {0.7f, 0.85f, 1, 0.9f}}, {1, {0.4f, 0.5f, 1, 0}}},
    .sizeOverLifetimeEnd = 0.5f,
    .maxParticles = 96,
};

// The wide 45 degree cone throws the drops up and outwards and full gravity pulls them back. They
// keep their size, since no end size is given, and vanish by fading in the last 30 percent of
// their life.
const Look kSplash{
    .duration = 1,
    .looping = false,
    .burst = 36,
    .startLifetime = {0.5f, 0.9f},
    .startSpeed = {2.0f, 4.0f},
    .startSize = {0.06f, 0.12f},
    .startColor = {0.6f, 0.85f, 1.0f, 0.95f},
    .startColor2 = {0.4f, 0.7f, 1.0f, 0.95f},
    .gravityModifier = 1,
    .drag = 0.5f,
    .shape = ParticleShape::Cone,
    .shapeRadius = 0.15f,
    .coneAngle = 45,
    .colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}},
    .maxParticles = 48,
};

}  // namespace

// These functions share the signature of Fill, so a look can be passed around as a plain function
// pointer.
void ParticlePresets::HitSparks(ParticleSystem& p) { Apply(p, kHitSparks); }
void ParticlePresets::Fire(ParticleSystem& p) { Apply(p, kFire); }
void ParticlePresets::Bees(ParticleSystem& p) { Apply(p, kBees); }
void ParticlePresets::Lightning(ParticleSystem& p) { Apply(p, kLightning); }
void ParticlePresets::Splash(ParticleSystem& p) { Apply(p, kSplash); }
