/*
 * A box collider whose single unscaled size feeds its collision shape, its bounds and its
 * closest-point answers.
 */
#pragma once
#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return size_; }
    void size(const Vector3& s);

    Vector3 ClosestPoint(const Vector3& position) const override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Bounds WorldBounds(const ShapePose& pose) const override;
    Vector3 size_{1, 1, 1};
};
