/*
 * Converts between Euler angles, directions and quaternions, and steps or blends values towards a
 * target. Euler and ToEuler share the order R = Ry * Rx * Rz, so a change to one must be matched
 * in the other.
 */
#include "platform/core/MathTypes.h"

#include <algorithm>
#include <cmath>

namespace quat {
Quaternion Euler(const Vector3& d) {
    const Vector3 r = glm::radians(d);
    return glm::angleAxis(r.y, vec::up) * glm::angleAxis(r.x, vec::right) * glm::angleAxis(r.z, vec::forward);
}

static float Wrap360(float deg) {
    float v = std::fmod(deg, 360.f);
    if (v < 0) v += 360.f;
    // Adding 360 to a tiny negative rounds to 360 itself, so values this close become 0 and the
    // result stays below 360; -30 gives 330.
    if (v >= 360.f - 1e-4f) v = 0;
    return v;
}

Vector3 ToEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&](int row, int col) { return m[col][row]; };
    // Element (1, 2) is -sin x; rounding can push it just past 1, where asin would return NaN.
    const float sx = glm::clamp(-R(1, 2), -1.f, 1.f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // At a pitch of 90 degrees either way, yaw and roll turn about the same axis, so roll is
        // fixed at 0 and yaw takes the whole turn.
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return identity;
    Vector3 f = forward / len;
    Vector3 u = up;
    // An up parallel to forward would make the cross product zero, so another axis stands in.
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = std::abs(f.y) < 0.9f ? vec::up : vec::forward;
    // Left-handed basis: right = up x forward.
    Vector3 r = glm::normalize(glm::cross(u, f));
    u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the result lies between 0 and 180
    // degrees.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return glm::degrees(2.f * std::acos(d));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    float t = std::min(1.f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}
}  // namespace quat

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-7f) return target;
    return current + d / len * maxDelta;
}

float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.f);
    // From 350 to 10 the difference is -340, and adding 360 gives the short way, 20.
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
