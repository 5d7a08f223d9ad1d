#pragma once
// How much of one frequency a stretch of samples holds (the Goertzel filter): sound tests use it
// to tell a thump from a clang without a full spectrum.
#include <cmath>
#include <numbers>
#include <span>

#include "platform/audio/AudioClip.h"

inline double ToneEnergy(std::span<const float> s, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / AudioClip::kSampleRate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : s) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}
