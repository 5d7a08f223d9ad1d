/*
 * Draws random values from one four-word state kept as a process part. InitState sets it and
 * NextUInt moves it on; ranges, floats and points are built on NextUInt's output. Points are found
 * by rejection, so they take a varying number of draws.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/ProcessState.h"

namespace {
constexpr uint32_t kStartState[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
struct Generator {
    uint32_t s[4] = {kStartState[0], kStartState[1], kStartState[2], kStartState[3]};
    uint32_t seed = 0;
};
uint32_t* State() { return ProcessState::Part<Generator>().s; }

// k must stay from 1 to 31: 0 would shift by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    ProcessState::Part<Generator>().seed = seed;
    uint32_t* s = State();
    uint32_t x = seed;
    // SplitMix moves x on at each call, so one seed gives four different words.
    for (int i = 0; i < 4; ++i) s[i] = SplitMix(x);
    // From an all-zero state every later step would give zero again.
    if (!(s[0] | s[1] | s[2] | s[3])) s[0] = 1;
}

uint32_t Random::Seed() {
    return ProcessState::Part<Generator>().seed;
}

uint32_t Random::NextUInt() {
    uint32_t* s = State();
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Held in 64 bits, as the distance between two ints can exceed an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the draw to the span: for Range(0, 6) a draw of 2^31 gives 2^31 * 6 / 2^32 = 3.
    return static_cast<int>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Random::value() {
    // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // A point too near the centre has no reliable direction, so another is drawn.
        if (l > 1e-4f) return p / l;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}
