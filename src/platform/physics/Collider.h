#pragma once
// Base of the collision shapes. A collider on an object with a Rigidbody (or under one) becomes part
// of that body; one without is static and follows its transform when something moves it. A trigger
// reports overlaps instead of blocking. Sizes are in the object's local space and scale with it.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/Bounds.h"

class btCollisionObject;
class btCollisionShape;
class PhysicsWorld;
class Rigidbody;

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

    // Owned by the world while registered.
    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
    Rigidbody* attached_ = nullptr;  // resolved by the world
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object when static or a trigger
    bool objectInWorld_ = false;
    bool standalone_ = false;  // object_ is what represents it
    bool dirty_ = true;        // attachment, shape or mode to resolve
    bool inDirtyList_ = false;
    bool shapeDirty_ = true;
    Vector3 builtScale_{1, 1, 1};
    uint64_t syncedVersion_ = 0;
    uint64_t chainHash_ = 0;
    int layerSeen_ = 0;
    // Placement relative to the attached body (compound child).
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    int childIndex_ = -1;  // index in the body's shape, -1 when not a shape child
};
