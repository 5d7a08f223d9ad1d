#pragma once
// Base of the collision shapes. A collider on an object with a Rigidbody (or under one) becomes part
// of that body; one without is static and follows its transform when something moves it. A trigger
// reports overlaps instead of blocking. Sizes are in the object's local space and scale with it.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/Bounds.h"

class btCollisionShape;
class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

class Collider : public Component {
public:
    ~Collider() override;

    const Vector3& center() const { return center_; }
    void center(const Vector3& c);
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool on);

    // The Rigidbody this collider moves with (on this object or the nearest parent), or null.
    Rigidbody* attachedRigidbody() const;

    // The point of the collider nearest to `position` (the position itself when inside).
    virtual Vector3 ClosestPoint(const Vector3& position) const = 0;
    // World-space box around the collider; empty at the object's position while it is not active.
    Bounds bounds() const;

    // This collider's handle in its scene's physics world; invalid until it was first enabled.
    ColliderId colliderId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();

    // World placement of the shape's centre, and the object's lossy scale.
    struct ShapePose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    ShapePose WorldShapePose() const;
    // Something the shape is built from changed: rebuilt before the next step or query.
    void ShapeChanged();
    static float SanitizeLength(float v, const char* what, float fallback);
    static Vector3 SanitizeSize(const Vector3& v, const char* what, const Vector3& fallback);

private:
    friend class PhysicsWorld;
    friend struct PhysicsAccess;
    friend class Rigidbody;

    // A new Bullet shape for the given absolute lossy scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    virtual Bounds WorldBounds(const ShapePose& pose) const = 0;

    Vector3 center_{0, 0, 0};
    bool isTrigger_ = false;

    ColliderRecord* Record() const;      // the world's record, null when it has none
    ColliderRecord* Registered() const;  // ... and only while enabled in that world

    // The world holding this collider's record (its Bullet shape and object), and the handle there.
    PhysicsWorld* world_ = nullptr;
    ColliderId id_;
};
