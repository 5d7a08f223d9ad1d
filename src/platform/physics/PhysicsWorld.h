#pragma once
// One scene's physics: a Bullet world holding its bodies and colliders. The engine steps it every
// fixed step (unless the scene was made with local physics, which only Simulate steps). A step
// syncs moved kinematic bodies and colliders from their transforms, simulates, writes dynamic
// bodies back, and only then calls the contact handlers, so a handler may destroy, deactivate or
// re-parent anything. Enter is called once when a pair starts touching; Exit when it stops, or
// when one side is disabled or destroyed (the gone side is not called). The calls go to every
// component of the collider's object and of its body's object, enabled or not; inactive and dying
// objects hear nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;
class Collider;
class GameObject;
class Rigidbody;
struct BodyRecord;
struct ColliderRecord;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& scene() const { return *scene_; }

    void FixedStep(float dt) override;
    // Steps this world by hand (the only way a local-physics scene moves).
    void Simulate(float dt);

    // Queries check each collider's own layer. A ray does not hit a collider it starts inside, and a
    // ray of no length (or no direction) hits nothing.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Physics::kInfinity, int layerMask = Physics::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                   float maxDistance = Physics::kInfinity, int layerMask = Physics::DefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                        float maxDistance = Physics::kInfinity, int layerMask = Physics::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                      int layerMask = Physics::AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                   std::vector<Collider*>& out, int layerMask = Physics::AllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A world holding nothing but one dynamic body (a throw preview's ghost) steps just that body:
    // there is nothing it could meet, so the path is the full step's to the bit at a fraction of
    // the cost. Off, every step is Bullet's full step (to compare the two).
    void loneBodyShortcut(bool on);
    bool loneBodyShortcut() const;
    uint64_t loneBodySteps() const;  // steps that took the shortcut
    // Simulation steps taken so far (FixedStep and Simulate alike).
    uint64_t stepCount() const { return stepCount_; }

    // Pushes moved colliders and kinematic bodies into the world now rather than at the next step
    // (queries otherwise see the poses of the last step, plus anything added since).
    void SyncTransforms();

    // The component a handle stands for, or null when it is stale (the component was destroyed,
    // moved to another scene's world, or this is not the world that gave out the handle).
    Rigidbody* FindBody(BodyId id) const;
    Collider* FindCollider(ColliderId id) const;

    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }
    // Pairs touching after the last step (collisions and trigger overlaps).
    size_t touchingPairCount() const { return touching_.size(); }

    // The scene is going: no more contact calls, nothing left to report.
    void OnSceneUnloading() override;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend struct PhysicsAccess;

    struct ContactData {
        Vector3 point;
        Vector3 normal;  // from b towards a
        float separation;
    };
    struct PairKey {
        Collider* a;  // a < b
        Collider* b;
        bool trigger;
        bool operator==(const PairKey&) const = default;
        bool operator<(const PairKey& o) const {
            if (a != o.a) return a < o.a;
            if (b != o.b) return b < o.b;
            return trigger < o.trigger;
        }
    };
    struct Touch {
        PairKey key;
        uint8_t count;
        std::array<ContactData, Collision::kMaxContacts> points;
        Vector3 impulse;  // applied to a
    };
    struct Event {
        bool enter;
        bool trigger;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Vector3 relVelBA;  // velocity of b relative to a
        Vector3 impulse;   // on a
        uint8_t count;
        std::array<ContactData, Collision::kMaxContacts> points;
    };

    // Registration, called from the components' OnEnable / OnDisable / destructors. A component
    // keeps its record while disabled (its Bullet objects wait there for it) and loses it when it
    // is destroyed or taken to another world.
    void Register(Collider& c);
    void Unregister(Collider& c, bool report);
    void Forget(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb, bool report);
    void Forget(Rigidbody& rb);
    void MarkDirty(ColliderRecord& c);
    void MarkDirty(BodyRecord& rb);
    void MarkKindChanged(BodyRecord& rb);  // kinematic or dynamic: switched in place
    void MarkSubtreeCollidersDirty(Transform& t);

    // The record behind a handle, null when the handle is stale.
    BodyRecord* Find(BodyId id) const;
    ColliderRecord* Find(ColliderId id) const;
    // This world's record for a component, made (or brought over from its old world) if need be.
    BodyRecord& Hold(Rigidbody& rb);
    ColliderRecord& Hold(Collider& c);
    template <class Owner, class Record>
    Record& HoldIn(Owner& owner, std::vector<std::unique_ptr<Record>>& slots,
                   std::vector<uint32_t>& freeSlots);
    // withStock: the broadphase blocks stocked for the record go too (not when it moves on to
    // another world, which keeps them).
    void Release(BodyRecord& r, bool withStock = true);
    void Release(ColliderRecord& r, bool withStock = true);

    void Step(float dt);
    void Flush();
    void PrepareQuery();
    void ResolveCollider(ColliderRecord& c);
    void BuildAhead(ColliderRecord& c);
    void BuildAhead(BodyRecord& rb);
    void MakeBody(BodyRecord& rb);
    void RebuildBody(BodyRecord& rb);
    void SwitchKind(BodyRecord& rb);
    void SetUpBody(BodyRecord& rb, bool inWorld);
    void RefreshPairs(btCollisionObject* obj);
    void DetachFromBody(ColliderRecord& c);
    void KeepMotion(BodyRecord& r);
    void TakeOutOfWorld(BodyRecord& rb);
    void RemoveStandalone(ColliderRecord& c);
    void PlaceStandalone(ColliderRecord& c);
    BodyRecord* FindAttachBody(const Collider& c) const;
    void MigrateStrays();
    void SyncBodies(float dt);
    void SyncColliders();
    void WriteBack();
    void CollectTouches();
    void DiffTouches();
    void QueueExit(const PairKey& k);
    void QueueExitsFor(Collider& c);
    void DispatchEvents();
    // False when dispatching must stop (the scene is going, or the world itself went).
    bool Deliver(const Event& e, bool sideA, bool& destroyed);
    Collider* ColliderOf(const btCollisionObject* obj, int childIndex) const;
    void RefilterAll();
    void Refilter(btCollisionObject* obj);

    Scene* scene_;
    std::unique_ptr<Impl> impl_;
    // Slot tables: a record keeps its address for as long as the world lives (Bullet's objects
    // point back at it); a freed slot waits on its free list for the next component.
    std::vector<std::unique_ptr<BodyRecord>> bodySlots_;
    std::vector<uint32_t> freeBodySlots_;
    std::vector<std::unique_ptr<ColliderRecord>> colliderSlots_;
    std::vector<uint32_t> freeColliderSlots_;
    // The enabled ones, in the order they were enabled (the order they are synced and stepped in).
    std::vector<BodyRecord*> bodies_;
    std::vector<ColliderRecord*> colliders_;
    std::vector<ColliderRecord*> dirtyColliders_;
    std::vector<BodyRecord*> dirtyBodies_;
    std::vector<Collider*> strays_;
    std::vector<Rigidbody*> strayBodies_;
    std::vector<Touch> touches_;     // this step's
    std::vector<uint32_t> order_;    // indices into touches_, sorted by pair, one per pair
    std::vector<PairKey> touching_;  // after the last step, sorted
    std::vector<PairKey> scratchKeys_;
    std::vector<Event> events_;
    std::vector<RaycastHit> rayScratch_;
    uint64_t stepCount_ = 0;
    uint32_t matrixVersion_ = 0;
    uint32_t gravityVersion_ = 0;
    bool dirty_ = false;
    bool stepping_ = false;
    bool dispatching_ = false;
    bool unloading_ = false;
    bool* destroyedFlag_ = nullptr;  // set when the world goes while it is calling handlers
};
