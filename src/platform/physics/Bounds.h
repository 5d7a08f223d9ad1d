/*
 * Keeps a box as centre and half size, so the overlap tests compare centre distances per axis and
 * the corners are derived when asked for.
 */
#pragma once
// An axis-aligned box in world space: what a collider covers.
#include <algorithm>

#include "platform/core/MathTypes.h"

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size

    constexpr Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Touching faces count as overlap, since the comparison includes equality.
    bool Intersects(const Bounds& o) const {
        const Vector3 d = glm::abs(o.center - center);
        const Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
    // Grows from the current box, so a default one keeps the origin inside. With x from -1 to 1,
    // adding x = 3 gives centre 1 and extent 2.
    void Encapsulate(const Vector3& p) {
        const Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
};
