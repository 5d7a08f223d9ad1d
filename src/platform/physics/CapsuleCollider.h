#pragma once
#include "platform/physics/Collider.h"

class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float r);
    // End to end, caps included; never less than the diameter.
    float height() const { return height_; }
    void height(float h);
    // The axis the capsule runs along: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void direction(int axis);

    Vector3 ClosestPoint(const Vector3& position) const override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Bounds WorldBounds(const ShapePose& pose) const override;
    struct Scaled {
        float radius;
        float halfSegment;  // centre to the centre of a cap
    };
    Scaled ScaledDims(const Vector3& scale) const;
    void Segment(const ShapePose& pose, Vector3& a, Vector3& b, float& r) const;

    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};
