/*
 * A sphere that stays round under uneven scale: the largest absolute axis scale sets the radius,
 * which shape, bounds and closest point share.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

void SphereCollider::radius(float r) {
    radius_ = SanitizeLength(r, "sphere radius", radius_);
    ShapeChanged();
}

float SphereCollider::ScaledRadius(float r, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5.
    return r * std::max({s.x, s.y, s.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(std::max(ScaledRadius(radius_, scale), 1e-4f));
}

Bounds SphereCollider::WorldBounds(const ShapePose& pose) const {
    Bounds b;
    b.center = pose.position;
    b.extents = Vector3(ScaledRadius(radius_, pose.scale));
    return b;
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
    const ShapePose pose = WorldShapePose();
    const float r = ScaledRadius(radius_, pose.scale);
    const Vector3 d = position - pose.position;
    const float len = glm::length(d);
    // Points inside come back unchanged, which also keeps a zero length out of the division.
    if (len <= r) return position;
    return pose.position + d * (r / len);
}
