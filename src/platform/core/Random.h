#pragma once
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// The game's one random generator (xoshiro128**), seeded with InitState so runs repeat.
// Integer ranges exclude the upper bound; real ranges include both bounds.
class Random {
public:
    static void InitState(uint32_t seed);
    // The seed of the last InitState (0 before any): reports name it so a run can be repeated.
    static uint32_t Seed();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    static glm::vec2 insideUnitCircle();
    static uint32_t NextUInt();
};
