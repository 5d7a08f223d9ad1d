#pragma once
// A simulated body. Dynamic bodies are moved by the world, which writes their pose back to the
// transform after every step; kinematic bodies follow their transform (so one parented to a moving
// object moves with it) and push dynamic bodies out of the way. The colliders on this object and
// on its children (down to the next Rigidbody) make up its shape.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/BodyId.h"

class btRigidBody;
class Collider;
class PhysicsWorld;
struct BodyRecord;

enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // m/s², over the next step, regardless of mass
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, regardless of mass
};

enum class CollisionDetectionMode {
    Discrete,
    Continuous,  // all three sweep the body between steps so a fast one cannot pass through
    ContinuousDynamic,
    ContinuousSpeculative,
};

enum RigidbodyConstraints : uint32_t {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void mass(float m);
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void useGravity(bool on);
    // Per second: each step multiplies the velocity by 1 / (1 + drag * dt).
    float drag() const { return drag_; }
    void drag(float d);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float d);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void collisionDetectionMode(CollisionDetectionMode m);
    uint32_t constraints() const { return constraints_; }
    void constraints(uint32_t c);
    bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
    void freezeRotation(bool on);

    Vector3 velocity() const;
    void velocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void angularVelocity(const Vector3& w);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The simulated pose (the transform's until the body is first simulated).
    Vector3 position() const;
    void position(const Vector3& p);  // teleports
    Quaternion rotation() const;
    void rotation(const Quaternion& q);
    // Moves there during the next step: a kinematic body sweeps dynamic ones along.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // This body's handle in its scene's physics world; invalid until it was first enabled.
    BodyId bodyId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsAccess;
    friend class Collider;

    BodyRecord* Record() const;      // the world's record, null when it has none
    BodyRecord* Registered() const;  // ... and only while enabled in that world
    // The Bullet body while it is in the world as a simulated body, else null.
    btRigidBody* Live() const;
    btRigidBody* LiveDynamic() const;  // ... and dynamic there
    void Changed();                    // needs rebuilding before the next step

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    uint32_t constraints_ = RigidbodyConstraintsNone;

    // Velocity asked for while the body was not simulated (or not yet dynamic).
    Vector3 pendingVelocity_{0, 0, 0};
    Vector3 pendingAngularVelocity_{0, 0, 0};
    Vector3 pendingDeltaV_{0, 0, 0};
    Vector3 pendingDeltaW_{0, 0, 0};
    Vector3 pendingForce_{0, 0, 0};
    Vector3 pendingTorque_{0, 0, 0};
    Vector3 pendingAngularAccel_{0, 0, 0};  // applied as w += a * dt at the step
    bool hasPendingVelocity_ = false;
    bool hasPendingAngularVelocity_ = false;
    bool hasPendingMove_ = false;
    bool hasPendingTurn_ = false;
    Vector3 movePosition_{0, 0, 0};
    Quaternion moveRotation_{1, 0, 0, 0};
    bool sleepRequested_ = false;

    // The world holding this body's record (Bullet's side of it), and the record's handle there.
    PhysicsWorld* world_ = nullptr;
    BodyId id_;
};
