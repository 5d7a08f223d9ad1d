#pragma once
// What a contact handler is told about the other side of a touch: its object, collider and body,
// where the two touch, and how fast they met.
#include <array>
#include <span>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class GameObject;
class Rigidbody;
class Transform;

class ContactPoint {
public:
    ContactPoint() = default;
    ContactPoint(const Vector3& point, const Vector3& normal, float separation, Collider* thisCollider,
                 Collider* otherCollider)
        : point_(point),
          normal_(normal),
          separation_(separation),
          this_(thisCollider),
          other_(otherCollider) {}

    const Vector3& point() const { return point_; }
    // Points away from the other collider, towards the one receiving the call.
    const Vector3& normal() const { return normal_; }
    // Negative while the two overlap.
    float separation() const { return separation_; }
    Collider* thisCollider() const { return this_.get(); }
    Collider* otherCollider() const { return other_.get(); }

private:
    Vector3 point_{0, 0, 0};
    Vector3 normal_{0, 1, 0};
    float separation_ = 0;
    Ref<Collider> this_;
    Ref<Collider> other_;
};

class Collision {
public:
    static constexpr int kMaxContacts = 4;

    // The other side. An object whose collider rides on a body reports the body's object.
    GameObject* gameObject() const;
    Transform* transform() const;
    Collider* collider() const { return collider_.get(); }
    Rigidbody* rigidbody() const { return rigidbody_.get(); }

    // Velocity of the other side relative to the receiver at the moment they met (before the
    // contact was resolved), so its length is the impact speed.
    const Vector3& relativeVelocity() const { return relativeVelocity_; }
    // Total impulse the solver applied to resolve the contact (zero for an exit).
    const Vector3& impulse() const { return impulse_; }

    int contactCount() const { return count_; }
    std::span<const ContactPoint> contacts() const { return {contacts_.data(), static_cast<size_t>(count_)}; }
    // Out-of-range indices give the first contact (or a default one for an exit).
    const ContactPoint& GetContact(int i) const {
        return (i >= 0 && i < count_) ? contacts_[static_cast<size_t>(i)] : contacts_[0];
    }

private:
    friend class PhysicsWorld;
    Ref<Collider> collider_;
    Ref<Rigidbody> rigidbody_;
    Vector3 relativeVelocity_{0, 0, 0};
    Vector3 impulse_{0, 0, 0};
    std::array<ContactPoint, kMaxContacts> contacts_{};
    int count_ = 0;
};
