/*
 * Turns a capsule's radius, height and axis, given in local space, into a Bullet shape, a world
 * box and a nearest point. ScaledDims applies the object's scale and feeds both CreateShape and
 * Segment, so the Bullet shape and the geometry computed here agree on size. Segment places the
 * capsule's core line in the world, and WorldBounds and ClosestPoint work from that line and the
 * radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void CapsuleCollider::radius(float r) {
    radius_ = SanitizeLength(r, "capsule radius", radius_);
    ShapeChanged();
}

void CapsuleCollider::height(float h) {
    height_ = SanitizeLength(h, "capsule height", height_);
    ShapeChanged();
}

void CapsuleCollider::direction(int axis) {
    // A direction outside 0 to 2 would index past a vector's components in ScaledDims and Segment.
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider on '" + gameObject().name() + "': direction " + std::to_string(axis) +
                     " is not an axis (0 = x, 1 = y, 2 = z); it stays " + std::to_string(direction_));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

CapsuleCollider::Scaled CapsuleCollider::ScaledDims(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    const int a = direction_;
    // The cross-section stays round under uneven scale: the larger of the two scales across the
    // axis wins.
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float r = std::max(radius_ * across, 1e-4f);
    // The height never falls below the diameter, which keeps halfSegment from going negative.
    // Radius 0.5 and height 2 along y with scale (1, 3, 1) give r 0.5, h 6 and halfSegment 2.5;
    // with scale (2, 1, 1) r is 1, h is 2 and halfSegment 0, a sphere.
    const float h = std::max(height_ * s[a], 2.f * r);
    return {r, 0.5f * h - r};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    const Scaled d = ScaledDims(scale);
    const float cylinder = 2.f * d.halfSegment;  // Bullet's height leaves the caps out
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(d.radius, cylinder);
    }
}

void CapsuleCollider::Segment(const ShapePose& pose, Vector3& a, Vector3& b, float& r) const {
    const Scaled d = ScaledDims(pose.scale);
    Vector3 axis(0);
    axis[direction_] = 1.f;
    const Vector3 along = pose.rotation * axis * d.halfSegment;
    a = pose.position - along;
    b = pose.position + along;
    r = d.radius;
}

Bounds CapsuleCollider::WorldBounds(const ShapePose& pose) const {
    Vector3 a, b;
    float r;
    Segment(pose, a, b, r);
    // A box around the two cap spheres also holds the cylinder between them.
    const Vector3 lo = glm::min(a, b) - Vector3(r), hi = glm::max(a, b) + Vector3(r);
    Bounds out;
    out.center = (lo + hi) * 0.5f;
    out.extents = (hi - lo) * 0.5f;
    return out;
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
    Vector3 a, b;
    float r;
    Segment(WorldShapePose(), a, b, r);
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Projects the position onto the core line, held between the cap centres; a sphere has no line
    // to divide by, so its t is 0.
    const float t = len2 > 0 ? std::clamp(glm::dot(position - a, ab) / len2, 0.f, 1.f) : 0.f;
    const Vector3 q = a + ab * t;
    const Vector3 d = position - q;
    const float len = glm::length(d);
    // Also catches a position on the core line itself, where the division by len below would be by
    // zero.
    if (len <= r) return position;
    return q + d * (r / len);
}
