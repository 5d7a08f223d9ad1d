#pragma once
// Small building blocks for sound recipes: a seeded noise source, oscillators, filters,
// breakpoint curves and buffer helpers. All of it runs once, when a clip is first built.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace synth {

inline constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

using Buffer = std::vector<float>;

inline int Frames(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}
inline Buffer Silence(float seconds) {
    return Buffer(static_cast<std::size_t>(Frames(seconds)), 0.0f);
}
inline float MidiHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// xorshift32: every build of a clip is bit-identical.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t NextU() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float Uniform() { return static_cast<float>(NextU() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Range(float a, float b) { return a + (b - a) * Uniform(); }
    float Noise() { return Uniform() * 2.0f - 1.0f; }

private:
    std::uint32_t s_;
};

// RBJ biquads, transposed direct form II. Coefficients may be changed while running.
class Biquad {
public:
    void LowPass(float hz, float q);
    void HighPass(float hz, float q);
    // Constant 0 dB peak gain.
    void BandPass(float hz, float q);
    void Peaking(float hz, float q, float gainDb);
    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

class OnePole {
public:
    void LowPass(float hz) { a_ = 1.0f - std::exp(-kTwoPi * std::min(hz, 0.45f * kRate) / kRate); }
    float Process(float x) { return z_ += a_ * (x - z_); }
    float HighPassed(float x) { return x - Process(x); }

private:
    float a_ = 1.0f, z_ = 0.0f;
};

inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Phase-accumulating oscillator; band-limited saw and square through polyBLEP.
class Osc {
public:
    explicit Osc(float phase = 0.0f) : phase_(phase) {}
    float Sine(float hz) {
        const float p = phase_;
        Advance(hz);
        return std::sin(kTwoPi * p);
    }
    float Saw(float hz) {
        const float p = phase_;
        const float dt = Advance(hz);
        return 2.0f * p - 1.0f - PolyBlep(p, dt);
    }
    float Square(float hz, float duty = 0.5f) {
        const float p = phase_;
        const float dt = Advance(hz);
        float v = p < duty ? 1.0f : -1.0f;
        v += PolyBlep(p, dt);
        float q = p - duty;
        if (q < 0.0f) q += 1.0f;
        v -= PolyBlep(q, dt);
        return v;
    }
    float Triangle(float hz) {
        const float p = phase_;
        Advance(hz);
        return 1.0f - 4.0f * std::fabs(p - 0.5f);
    }
    float phase() const { return phase_; }

private:
    float Advance(float hz) {
        const float dt = std::clamp(hz / kRate, 0.0f, 0.49f);
        phase_ += dt;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return std::max(dt, 1e-6f);
    }
    float phase_;
};

// Piecewise-linear breakpoints (time in seconds, value); constant beyond both ends.
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<std::pair<float, float>> points);
    // Points must come in time order; an earlier time is moved up to the last one.
    void Add(float t, float v);
    float At(float t) const;
    bool empty() const { return pts_.empty(); }

private:
    std::vector<std::pair<float, float>> pts_;
};

// exp(-t / tau) by running multiplication: one multiply a sample instead of an exp.
class Decay {
public:
    explicit Decay(float tau) : k_(std::exp(-1.0f / (std::max(tau, 1e-5f) * kRate))) {}
    float Next() {
        const float v = v_;
        v_ *= k_;
        return v;
    }

private:
    float k_, v_ = 1.0f;
};

// Attack in seconds, then exponential decay with time constant `tau`.
inline float AttackDecay(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Schroeder reverb (four combs, two allpasses), mono. Wet level is applied by the caller.
class Reverb {
public:
    explicit Reverb(float roomSize = 0.8f, float damping = 0.3f);
    float Process(float x);

private:
    struct Line {
        std::vector<float> buf;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    Line combs_[4];
    Line allpasses_[2];
    float feedback_, damp_;
};

float Peak(const Buffer& b);
// Adds src into dst at `atSeconds`, growing dst as needed.
void Mix(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f);
// Adds src into the loop starting at frame `start`, wrapping past the end.
void MixWrapped(Buffer& loop, const Buffer& src, long start, float gain = 1.0f);
void Scale(Buffer& b, float gain);
// Raised-cosine fades at both ends.
void Fade(Buffer& b, float inSeconds, float outSeconds);
// Adds a reverb tail (the buffer grows by `tail` seconds).
void AddReverb(Buffer& b, float wet, float roomSize, float tail);
// For a loop: reverb as it sounds in steady state, so the tail of the end rings into the start.
void AddReverbLooped(Buffer& b, float wet, float roomSize);
// One-shot finish: remove DC, normalise to `peak`, fade both ends.
void Finish(Buffer& b, float peak, float fadeIn = 0.003f, float fadeOut = 0.02f);
// Loop finish: remove DC (by the mean, which keeps the seam intact) and normalise.
void FinishLoop(Buffer& b, float peak);

}  // namespace synth
