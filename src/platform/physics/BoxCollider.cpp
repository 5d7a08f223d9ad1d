/*
 * Derives the Bullet shape, world bounds and closest point from one stored size, applying scale
 * each time. A new size is sanitized before the shape is reported changed.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace {
constexpr float kMinHalf = 1e-4f;  // Bullet cannot work with a box of no thickness
}

void BoxCollider::size(const Vector3& s) {
    size_ = SanitizeSize(s, "box size", size_);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    const Vector3 half = glm::max(size_ * scale * 0.5f, Vector3(kMinHalf));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The margin lies inside a box's faces; it must stay thinner than the box.
    box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

Bounds BoxCollider::WorldBounds(const ShapePose& pose) const {
    const Vector3 half = size_ * glm::abs(pose.scale) * 0.5f;
    const glm::mat3 r = glm::mat3_cast(pose.rotation);
    Vector3 ext(0);
    // The columns of r are the box's axes in the world; summing their absolute reach encloses the
    // turned box. Half sizes of 1 turned 45 degrees about y reach about 1.41 along x and z.
    for (int i = 0; i < 3; ++i) ext += glm::abs(r[i]) * half[i];
    Bounds b;
    b.center = pose.position;
    b.extents = ext;
    return b;
}

Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
    const ShapePose pose = WorldShapePose();
    const Vector3 half = size_ * glm::abs(pose.scale) * 0.5f;
    // Only position and rotation are undone; scale sits in half, so clamping works in world units.
    // A point inside comes back as itself, up to rounding.
    const Vector3 local = glm::inverse(pose.rotation) * (position - pose.position);
    return pose.position + pose.rotation * glm::clamp(local, -half, half);
}
