#pragma once
// A particle effect: sparks, flames, smoke, a buzzing swarm, droplets. What it looks like is all in
// its settings below; a game keeps its named looks as functions that fill them.
// Particles are born from a shape around the object (by a steady rate and by timed bursts), fly
// with their start speed under gravity and drag, change colour and size over their life and die
// when their lifetime is over. The simulation runs in game time (it stands still while the
// time scale is 0) in a fixed buffer of maxParticles, so a playing effect never allocates.
//
// Enabling the object plays the effect from the start when playOnAwake is set; disabling it
// clears every particle. A non-looping effect stops emitting after `duration` and stops playing
// once its last particle is gone.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ComponentList.h"
#include "platform/render/gl/RenderFrame.h"

// A value picked at random between min and max for each particle.
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

// Colour over a particle's life: up to four keys at times 0..1, blended linearly. No keys: white.
struct ColorGradient {
    static constexpr int kMaxKeys = 4;
    struct Key {
        float time;
        Color color;
    };
    std::array<Key, kMaxKeys> keys{};
    int keyCount = 0;

    ColorGradient() = default;
    ColorGradient(std::initializer_list<Key> k);
    Color Evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of `duration`
    int count = 10;
};

enum class ParticleShape : uint8_t {
    Sphere,  // from inside a sphere of shapeRadius, flying outwards
    Cone,    // from a disc of shapeRadius, flying up the object's +y within coneAngle
};
enum class ParticleSpace : uint8_t { World, Local };  // Local: particles follow the object

class ParticleSystem : public Component {
public:
    ParticleSystem();

    // Main.
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    MinMax startLifetime{1.0f};
    MinMax startSpeed{2.0f};
    MinMax startSize{0.1f};  // world units
    Color startColor = Color::white();
    Color startColor2 = Color::white();  // each particle picks a colour between the two
    float gravityModifier = 0;           // 1: falls like a dropped ball
    float drag = 0;                      // share of speed lost per second
    float noise = 0;                     // random push per second: buzzing, crackling
    ParticleSpace simulationSpace = ParticleSpace::World;
    int maxParticles = 100;  // the buffer follows a change at the next Play, Emit or frame
    uint32_t randomSeed = 0;  // 0: a seed of its own, different for every effect

    // Emission.
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 25;  // degrees from the axis

    // Over the lifetime (0 at birth, 1 at death).
    ColorGradient colorOverLifetime;  // multiplies the start colour
    float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 1;

    // Starts from the beginning of the cycle, keeping particles already in flight.
    void Play();
    // Stops emitting; particles in flight live out their life unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Spawns `count` particles now (even while stopped), as many as the buffer has room for.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return count_; }
    float time() const { return time_; }

    // Advances by `dt` seconds; the engine calls it every frame with the game's delta time.
    void Simulate(float dt);
    // One dot per living particle, in world space.
    void AppendTo(std::vector<ParticleDraw>& out) const;

    static const ComponentList<ParticleSystem>& all() { return list(); }

    // Sizes the particle buffer for the current settings now, so an effect that first plays in
    // the middle of a game does not allocate then (Awake covers only objects created active).
    void EnsureBuffer();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    static ComponentList<ParticleSystem>& list();
    float RandomRange(const MinMax& r);
    float Random01();
    Vector3 RandomInSphere();
    void Spawn(const Matrix4x4& emitter);

    std::vector<Particle> particles_;
    int count_ = 0;
    float time_ = 0;
    float emitDebt_ = 0;
    uint32_t burstsDone_ = 0;  // bit i: bursts[i] fired this cycle
    uint32_t rng_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool warnedSize_ = false;
    int slot_ = -1;
};
