/*
 * A sphere collider that stores one unscaled radius and takes the scale or pose as an argument
 * when its Bullet shape or bounds are asked for.
 */
#pragma once
#include "platform/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float r);

    Vector3 ClosestPoint(const Vector3& position) const override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Bounds WorldBounds(const ShapePose& pose) const override;
    // A sphere stays round: the largest scale axis decides.
    static float ScaledRadius(float r, const Vector3& scale);
    float radius_ = 0.5f;
};
