#pragma once
// Private to the physics module: the Bullet objects behind a PhysicsWorld, conversions between our
// maths and Bullet's, and what a Bullet collision object stands for.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletSolver.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

static_assert(sizeof(btScalar) == sizeof(float),
              "the physics module is built against single-precision Bullet");

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToGlm(const btQuaternion& q) {
    return glm::normalize(Quaternion(q.w(), q.x(), q.y(), q.z()));
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

struct ColliderRecord;

// The world's side of a Rigidbody. A Bullet body's user pointer is its record.
struct BodyRecord {
    Rigidbody* owner = nullptr;  // null while the slot is free
    BodyId id;
    bool registered = false;  // enabled in the world (listed in its bodies)
    size_t listIndex = 0;     // in the world's list of enabled bodies
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> compound;  // when the shape is more than one plain child
    std::vector<ColliderRecord*> colliders;       // attached, triggers included
    std::vector<ColliderRecord*> shapeColliders;  // by child index of the body's shape
    bool inWorld = false;
    bool bulletKinematic = false;
    bool dirty = true;
    bool kindDirty = false;  // kinematic or dynamic to switch, in place
    bool inDirtyList = false;
    bool resetVelocity = true;  // next time it enters the world it starts at rest
    uint64_t syncedVersion = 0;
    int layerSeen = 0;
    float dampingDt = -1.f;
    Vector3 preStepVelocity{0, 0, 0};
    bool awakeBeforeStep = false;
};

// The world's side of a Collider. Its own Bullet object's user pointer is its record.
struct ColliderRecord {
    Collider* owner = nullptr;  // null while the slot is free
    ColliderId id;
    bool registered = false;
    size_t listIndex = 0;
    BodyRecord* attached = nullptr;  // resolved by the world
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object when static or a trigger
    bool objectInWorld = false;
    bool standalone = false;  // object is what represents it
    bool dirty = true;        // attachment, shape or mode to resolve
    bool inDirtyList = false;
    bool shapeDirty = true;
    Vector3 builtScale{1, 1, 1};
    uint64_t syncedVersion = 0;
    uint64_t chainHash = 0;
    int layerSeen = 0;
    // Placement relative to the attached body (compound child).
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    int childIndex = -1;  // index in the body's shape, -1 when not a shape child
};

// What a Bullet collision object's user index says it is.
enum : int { kObjectNone = 0, kObjectCollider = 1, kObjectBody = 2 };

// Decides which pairs meet at all: the layer matrix, no body against itself, a trigger needs a
// body on one side, and two bodies that are not simulated (static or kinematic) never collide.
struct LayerPairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::Impl {
    explicit Impl(int poolSize);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    BulletSolver solver;
    BulletWorld world;
    LayerPairFilter filter;
    btEmptyShape empty;
};

// The module's internal view of the components (they befriend this).
struct PhysicsAccess {
    struct FilterInfo {
        const Rigidbody* body = nullptr;
        int layer = -1;
        bool trigger = false;
        bool simulated = false;  // a dynamic body
        bool known = false;
    };
    static FilterInfo Classify(const btCollisionObject* o) {
        FilterInfo f;
        switch (o->getUserIndex()) {
            case kObjectCollider: {
                const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
                f.body = c->attached ? c->attached->owner : nullptr;
                f.layer = c->owner->gameObject().layer();
                f.trigger = c->owner->isTrigger_;
                f.known = true;
                break;
            }
            case kObjectBody: {
                const auto* rb = static_cast<const BodyRecord*>(o->getUserPointer());
                f.body = rb->owner;
                f.layer = rb->owner->gameObject().layer();
                f.simulated = !rb->bulletKinematic;
                f.known = true;
                break;
            }
            default:
                break;
        }
        return f;
    }
    // The collider behind a Bullet object and the child index Bullet reports for it.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
        switch (o->getUserIndex()) {
            case kObjectCollider:
                return static_cast<const ColliderRecord*>(o->getUserPointer())->owner;
            case kObjectBody: {
                const auto* rb = static_cast<const BodyRecord*>(o->getUserPointer());
                const auto& shapes = rb->shapeColliders;
                if (shapes.empty()) return nullptr;
                if (childIndex < 0) return rb->compound ? nullptr : shapes[0]->owner;
                return static_cast<size_t>(childIndex) < shapes.size()
                           ? shapes[static_cast<size_t>(childIndex)]->owner
                           : nullptr;
            }
            default:
                return nullptr;
        }
    }
    static ColliderRecord* Record(const Collider& c) { return c.Record(); }
    static BodyRecord* Record(const Rigidbody& rb) { return rb.Record(); }
    // The body a collider rides on, as the world resolved it.
    static Rigidbody* Attached(const Collider& c) {
        const ColliderRecord* r = c.Registered();
        return r && r->attached ? r->attached->owner : nullptr;
    }
    static void FillHit(RaycastHit& hit, const Vector3& point, const Vector3& normal, float distance,
                        Collider* c) {
        hit.point_ = point;
        hit.normal_ = normal;
        hit.distance_ = distance;
        hit.collider_ = c;
        hit.rigidbody_ = Attached(*c);
    }
    static bool Trigger(const Collider& c) { return c.isTrigger_; }
};

// Which colliders a query looks at.
struct QueryFilter {
    int layerMask;
    bool triggers;
    bool Accepts(const Collider& c) const {
        const int layer = c.gameObject().layer();
        if (layer < 0 || layer >= 32 || (layerMask & (1 << layer)) == 0) return false;
        return triggers || !PhysicsAccess::Trigger(c);
    }
    // Object-level pre-filter; a body's children are checked one by one.
    bool MayAccept(const btCollisionObject* o) const {
        if (o->getUserIndex() == kObjectCollider)
            return Accepts(*static_cast<const ColliderRecord*>(o->getUserPointer())->owner);
        return o->getUserIndex() == kObjectBody;
    }
};

inline bool ResolveTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
}
