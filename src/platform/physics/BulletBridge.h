#pragma once
// Private to the physics module: the Bullet objects behind a PhysicsWorld, conversions between our
// maths and Bullet's, and what a Bullet collision object stands for.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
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
    btSequentialImpulseConstraintSolver solver;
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
                const auto* c = static_cast<const Collider*>(o->getUserPointer());
                f.body = c->attached_;
                f.layer = c->gameObject().layer();
                f.trigger = c->isTrigger_;
                f.known = true;
                break;
            }
            case kObjectBody: {
                const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
                f.body = rb;
                f.layer = rb->gameObject().layer();
                f.simulated = !rb->bulletKinematic_;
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
                return static_cast<Collider*>(o->getUserPointer());
            case kObjectBody: {
                const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
                const auto& shapes = rb->shapeColliders_;
                if (shapes.empty()) return nullptr;
                if (childIndex < 0) return rb->compound_ ? nullptr : shapes[0];
                return static_cast<size_t>(childIndex) < shapes.size()
                           ? shapes[static_cast<size_t>(childIndex)]
                           : nullptr;
            }
            default:
                return nullptr;
        }
    }
    static Rigidbody* Attached(const Collider& c) { return c.attached_; }
    static void FillHit(RaycastHit& hit, const Vector3& point, const Vector3& normal, float distance,
                        Collider* c) {
        hit.point_ = point;
        hit.normal_ = normal;
        hit.distance_ = distance;
        hit.collider_ = c;
        hit.rigidbody_ = c->attached_;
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
            return Accepts(*static_cast<const Collider*>(o->getUserPointer()));
        return o->getUserIndex() == kObjectBody;
    }
};

inline bool ResolveTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
}
