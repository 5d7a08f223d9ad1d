/*
 * Simulates particles on the CPU and turns them into draws. Live particles fill the first count_
 * slots of a buffer sized from maxParticles. Update() hands the frame time to Simulate(), which
 * ages and moves what is alive, then spawns from bursts and the steady rate; AppendTo() reads the
 * result. emitting_ ends before playing_: a stopped system keeps playing until its last particle
 * has died.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

constexpr int kMaxParticlesCap = 10000;
constexpr float kGravity = 9.81f;

uint32_t Mix(uint32_t x) {
    // A full-avalanche integer hash, so neighbouring seeds give unrelated streams.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // Zero must not become a seed: the shifts and xors in Random01() would return zero for ever.
    return x ? x : 0x9e3779b9U;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

ColorGradient::ColorGradient(std::initializer_list<Key> k) {
    for (const Key& key : k) {
        // Surplus keys are dropped in the order given, before sorting, so not necessarily the
        // latest in time.
        if (keyCount == kMaxKeys) break;
        keys[static_cast<size_t>(keyCount++)] = key;
    }
    std::sort(keys.begin(), keys.begin() + keyCount,
              [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float t) const {
    if (keyCount == 0) return Color::white();
    if (t <= keys[0].time) return keys[0].color;
    for (int i = 1; i < keyCount; ++i) {
        const Key& a = keys[static_cast<size_t>(i - 1)];
        const Key& b = keys[static_cast<size_t>(i)];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // Between keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way. Keys almost at the
            // same time jump to the later colour instead of dividing by nearly zero.
            return Lerp(a.color, b.color, span > 1e-6f ? (t - a.time) / span : 1.0f);
        }
    }
    return keys[static_cast<size_t>(keyCount - 1)].color;
}

ComponentList<ParticleSystem>& ParticleSystem::list() {
    static ComponentList<ParticleSystem> l;
    return l;
}

ParticleSystem::ParticleSystem() {
    static uint32_t created = 0;
    rng_ = Mix(++created);
}

void ParticleSystem::Awake() {
    EnsureBuffer();
}

void ParticleSystem::OnEnable() {
    list().Add(this, slot_);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    list().Remove(slot_);
    Stop(true);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::EnsureBuffer() {
    int wanted = maxParticles;
    if (wanted < 0 || wanted > kMaxParticlesCap) {
        wanted = std::clamp(wanted, 0, kMaxParticlesCap);
        // Simulate() comes here every step, so the warning is given once per component.
        if (!warnedSize_) {
            Log::Warning("ParticleSystem '" + gameObject().name() + "': maxParticles " +
                         std::to_string(maxParticles) + " is out of range, using " + std::to_string(wanted));
            warnedSize_ = true;
        }
    }
    if (particles_.size() == static_cast<size_t>(wanted)) return;
    particles_.resize(static_cast<size_t>(wanted));
    // Shrinking cuts off the particles at the end, and count_ must follow to stay inside the
    // buffer.
    count_ = std::min(count_, wanted);
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits, as many as a float holds exactly, scaled to 0..1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777215.0f);
}

float ParticleSystem::RandomRange(const MinMax& r) {
    return r.min + (r.max - r.min) * Random01();
}

Vector3 ParticleSystem::RandomInSphere() {
    // Rejection sampling: uniform in the ball, a handful of draws on average.
    for (int i = 0; i < 16; ++i) {
        const Vector3 p(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    // About half the draws hit, so sixteen misses in a row are very rare; the limit guarantees an
    // end.
    return {0, 0, 0};
}

void ParticleSystem::Play() {
    EnsureBuffer();
    // A fixed seed replays the same stream on every Play(); with 0 the stream carries on.
    // Particles still alive are kept either way.
    if (randomSeed != 0) rng_ = Mix(randomSeed);
    time_ = 0;
    emitDebt_ = 0;
    burstsDone_ = 0;
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) count_ = 0;
    if (count_ == 0) playing_ = false;
}

void ParticleSystem::Clear() {
    count_ = 0;
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EnsureBuffer();
    const Matrix4x4& m = transform().localToWorldMatrix();
    // Works without Play(), since Simulate() moves whatever is alive. Particles beyond the
    // buffer's room are dropped.
    for (int i = 0; i < count && count_ < static_cast<int>(particles_.size()); ++i) Spawn(m);
}

// The caller must have checked that count_ is below the buffer size; the slot is taken here
// without a test.
void ParticleSystem::Spawn(const Matrix4x4& emitter) {
    Vector3 pos, dir;
    if (shape == ParticleShape::Sphere) {
        pos = RandomInSphere() * shapeRadius;
        const float len = glm::length(pos);
        // At the centre there is no outward direction, so a random one is drawn; a sphere of
        // radius 0 thus still sprays all ways. The small offset keeps a zero vector out of
        // normalize.
        dir = len > 1e-5f ? pos / len : glm::normalize(RandomInSphere() + Vector3(0, 1e-3f, 0));
    } else {
        const float a = Random01() * glm::two_pi<float>();
        // The square root spreads births evenly over the disc: a quarter of the draws land within
        // half the radius, which holds a quarter of the area.
        const float r = shapeRadius * std::sqrt(Random01());
        pos = {r * std::cos(a), 0, r * std::sin(a)};
        // Tilted away from the axis by up to coneAngle, towards where on the disc it was born,
        // so the spray opens out like a cone rather than crossing over itself.
        const float maxTilt = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f));
        // With a 30 degree cone, a particle born halfway out tilts 15 degrees. A disc of no radius
        // takes a random tilt instead.
        const float tilt = maxTilt * (shapeRadius > 1e-5f ? r / shapeRadius : Random01());
        dir = {std::sin(tilt) * std::cos(a), std::cos(tilt), std::sin(tilt) * std::sin(a)};
    }
    Particle& p = particles_[static_cast<size_t>(count_++)];
    const float speed = RandomRange(startSpeed);
    if (simulationSpace == ParticleSpace::World) {
        p.position = Vector3(emitter * Vector4(pos, 1));
        // w = 0 leaves the emitter's position out, and normalising below keeps its scale from
        // changing the speed.
        Vector3 d = Vector3(emitter * Vector4(dir, 0));
        const float len = glm::length(d);
        p.velocity = len > 1e-6f ? d / len * speed : Vector3(0);
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.age = 0;
    // The floor keeps the division by lifetime in AppendTo() away from zero.
    p.lifetime = std::max(RandomRange(startLifetime), 1e-3f);
    p.size = std::max(RandomRange(startSize), 0.0f);
    p.color = Lerp(startColor, startColor2, Random01());
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    EnsureBuffer();  // settings may have changed since Play; resizes only when they did

    Vector3 gravity(0, -kGravity * gravityModifier, 0);
    // Local velocities are in the emitter's axes, so world down is turned into them; otherwise
    // particles of a tilted emitter would fall sideways.
    if (simulationSpace == ParticleSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. Stopping at 0 prevents a long step from
    // reversing the motion.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    const float push = noise * dt;
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put so that it gets its own step
            // too. Particle order is not kept.
            p = particles_[static_cast<size_t>(--count_)];
            continue;
        }
        p.velocity += gravity * dt;
        if (push != 0) p.velocity += RandomInSphere() * push;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        ++i;
    }

    if (emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        time_ += dt;
        const Matrix4x4& m = transform().localToWorldMatrix();
        // Each burst has one bit in burstsDone_, so only the first 32 in the list can fire.
        for (size_t b = 0; b < bursts.size() && b < 32; ++b) {
            const uint32_t bit = 1u << b;
            if (!(burstsDone_ & bit) && time_ >= bursts[b].time) {
                burstsDone_ |= bit;
                for (int k = 0; k < bursts[b].count && count_ < static_cast<int>(particles_.size()); ++k)
                    Spawn(m);
            }
        }
        const float rate = std::isfinite(rateOverTime) && rateOverTime > 0 ? rateOverTime : 0.0f;
        // Fractions carry over: 10 per second at 0.04 s adds 0.4 a step, so the third step reaches
        // 1.2, spawns one and keeps 0.2. A long step counts for one cycle at most.
        emitDebt_ += rate * std::min(dt, cycle);
        const float due = std::floor(emitDebt_);
        emitDebt_ -= due;
        const int room = static_cast<int>(particles_.size()) - count_;
        // Limited to the free room before the cast, so a huge rate cannot overflow the int. What
        // does not fit is lost, not owed.
        for (int k = 0, n = static_cast<int>(std::min(due, static_cast<float>(room))); k < n; ++k) Spawn(m);
        if (time_ >= cycle) {
            if (looping) {
                // The overshoot is kept so loops do not drift: 5.1 s in a 5 s cycle continues at
                // 0.1.
                time_ = std::fmod(time_, cycle);
                burstsDone_ = 0;
            } else {
                time_ = cycle;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::AppendTo(std::vector<ParticleDraw>& out) const {
    const bool local = simulationSpace == ParticleSpace::Local;
    const Matrix4x4& m = transform().localToWorldMatrix();
    const bool fades = colorOverLifetime.keyCount > 0;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        const float t = p.age / p.lifetime;
        const Color c = fades ? Multiply(p.color, colorOverLifetime.Evaluate(t)) : p.color;
        if (c.a <= 0.0f) continue;
        const float size =
            p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
        // Only the position goes through the emitter's matrix; its scale does not change the
        // particle size.
        const Vector3 pos = local ? Vector3(m * Vector4(p.position, 1)) : p.position;
        out.push_back({pos, size, {c.r, c.g, c.b, c.a}});
    }
}
