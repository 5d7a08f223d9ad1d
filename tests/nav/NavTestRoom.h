#pragma once
// A 10 x 8 m room (x in [-5, 5], z in [-4, 4], floor top at y = 0) and helpers shared by the nav
// tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/NavMesh.h"

namespace navtest {

inline constexpr float kHalfX = 5.0f;
inline constexpr float kHalfZ = 4.0f;

inline NavBox FloorBox() {
    return {{0, -0.05f, 0}, {kHalfX, 0.05f, kHalfZ}, 0};
}

// A desk-sized box standing on the floor.
inline NavBox Desk(float x, float z, float halfX = 0.6f, float halfZ = 0.4f, float yaw = 0) {
    return {{x, 0.375f, z}, {halfX, 0.375f, halfZ}, yaw};
}

// A wall across the room at x = 0 from z = -2.5 to z = 2.5: walking from left to right means
// going round one of its ends.
inline NavBox Wall() {
    return {{0, 1.5f, 0}, {0.1f, 1.5f, 2.5f}, 0};
}

// A closed 2 x 2 m pen of walls around (3.5, 2.5): its inside is walkable but unreachable.
inline constexpr float kPenX = 3.5f, kPenZ = 2.5f;
inline std::vector<NavBox> Pen() {
    return {{{kPenX, 1, kPenZ - 1.0f}, {1.1f, 1, 0.1f}, 0},
            {{kPenX, 1, kPenZ + 1.0f}, {1.1f, 1, 0.1f}, 0},
            {{kPenX - 1.0f, 1, kPenZ}, {0.1f, 1, 1.1f}, 0},
            {{kPenX + 1.0f, 1, kPenZ}, {0.1f, 1, 1.1f}, 0}};
}

inline NavMesh BuildRoom(std::vector<NavBox> obstacles) {
    NavMeshInput input;
    input.floorBoxes.push_back(FloorBox());
    input.obstacles = std::move(obstacles);
    return NavMesh::Build(input);
}

// True when p lies inside the box's footprint grown by margin (heights ignored).
inline bool InsideFootprint(const NavBox& b, const glm::vec3& p, float margin = 0) {
    const float r = glm::radians(b.yawDegrees);
    const float dx = p.x - b.center.x, dz = p.z - b.center.z;
    const float lx = dx * std::cos(r) - dz * std::sin(r);
    const float lz = dx * std::sin(r) + dz * std::cos(r);
    return std::abs(lx) < b.halfExtents.x + margin && std::abs(lz) < b.halfExtents.z + margin;
}

// Horizontal distance from p to the box's footprint; zero inside it.
inline float DistanceToFootprint(const NavBox& b, const glm::vec3& p) {
    const float r = glm::radians(b.yawDegrees);
    const float dx = p.x - b.center.x, dz = p.z - b.center.z;
    const float lx = dx * std::cos(r) - dz * std::sin(r);
    const float lz = dx * std::sin(r) + dz * std::cos(r);
    return std::hypot(std::max(0.0f, std::abs(lx) - b.halfExtents.x),
                      std::max(0.0f, std::abs(lz) - b.halfExtents.z));
}

inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

inline float PathLength(const std::vector<glm::vec3>& corners) {
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += FlatDistance(corners[i - 1], corners[i]);
    return d;
}

}  // namespace navtest
