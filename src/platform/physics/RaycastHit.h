#pragma once
// The first (or one) thing a ray struck.
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class RaycastHit {
public:
    const Vector3& point() const { return point_; }
    const Vector3& normal() const { return normal_; }
    float distance() const { return distance_; }
    Collider* collider() const { return collider_.get(); }
    Rigidbody* rigidbody() const { return rigidbody_.get(); }
    // The body's transform when the collider rides on one, the collider's own otherwise.
    Transform* transform() const;

private:
    friend struct PhysicsAccess;
    Vector3 point_{0, 0, 0};
    Vector3 normal_{0, 0, 0};
    float distance_ = 0;
    Ref<Collider> collider_;
    Ref<Rigidbody> rigidbody_;
};
