/*
 * Keeps one scene's Bullet world matched to its colliders and rigidbodies. Registering only files
 * a record and marks it dirty; Flush later builds shapes, attaches colliders to the nearest body
 * above them and puts objects into Bullet, colliders before bodies. A step takes in strays,
 * pending changes and moved transforms, simulates, writes poses back, and calls contact handlers
 * last. Queries flush first as well. Records sit in slots with fixed addresses, because Bullet's
 * user pointers and the dirty lists point at them, and components find theirs by index and
 * generation.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectWalk.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/BulletBridge.h"

namespace {

// Bullet's profiler hooks cost a call per scope; we never read its profile.
void NoProfileEnter(const char*) {}
void NoProfileLeave() {}

// Both pools get the same size, so a world reserves its manifolds and collision algorithms once,
// when it is made.
btDefaultCollisionConstructionInfo PoolInfo(int poolSize) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = poolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = poolSize;
    return info;
}

// Folds the addresses of the ancestors, nearest first, into one number; the transform itself is
// left out. SyncColliders compares it with the stored value to notice re-parenting anywhere up the
// chain without keeping a list of parents.
uint64_t ChainHash(const Transform& t) {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        h ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
        h *= 1099511628211ull;
    }
    return h;
}

bool NearlyEqual(const Vector3& a, const Vector3& b, float eps) {
    const Vector3 d = glm::abs(a - b);
    return d.x <= eps && d.y <= eps && d.z <= eps;
}

// Expects unit quaternions. A quaternion and its negative are the same turn: (0, 0, 0, 1) and (0,
// 0, 0, -1) have the dot product -1, which abs makes equal. The tolerance is on the dot product,
// not on an angle.
bool NearlyEqual(const Quaternion& a, const Quaternion& b, float eps) {
    return std::abs(glm::dot(a, b)) >= 1.f - eps;
}

// Wakes the dynamic bodies whose boxes overlap a region (something there moved or changed layer).
struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Static and kinematic objects do not sleep the way dynamic ones do, so there is nothing
        // to wake in them.
        if (obj->getUserIndex() == kObjectBody && !obj->isStaticOrKinematicObject()) obj->activate();
        return true;
    }
};

// Drops the pairs of one proxy that the filter now turns down.
struct PairDropper final : btOverlapCallback {
    btBroadphaseProxy* proxy;
    btOverlappingPairCache* cache;
    PairDropper(btBroadphaseProxy* p, btOverlappingPairCache* c) : proxy(p), cache(c) {}
    bool processOverlap(btBroadphasePair& pair) override {
        // Returning true makes Bullet delete the pair. Pairs without this proxy are left alone
        // before the filter is even asked.
        return (pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy) &&
               !cache->needsBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }
};

// Offers every proxy whose box overlaps one proxy's as a pair; the cache filters and deduplicates.
struct PairOfferer final : btBroadphaseAabbCallback {
    btBroadphaseProxy* proxy;
    btOverlappingPairCache* cache;
    PairOfferer(btBroadphaseProxy* p, btOverlappingPairCache* c) : proxy(p), cache(c) {}
    bool process(const btBroadphaseProxy* other) override {
        // The region searched is the proxy's own box, so the walk also finds the proxy itself.
        if (other != proxy) cache->addOverlappingPair(proxy, const_cast<btBroadphaseProxy*>(other));
        return true;
    }
};

// Uses the box stored in the broadphase, not the object's current transform. Called before
// updateSingleAabb it wakes the old place, called after it the new one.
void WakeAround(btBroadphaseInterface& broadphase, const btCollisionObject* o) {
    const btBroadphaseProxy* h = o->getBroadphaseHandle();
    // An object outside the world has no proxy and no region.
    if (!h) return;
    Waker waker;
    broadphase.aabbTest(h->m_aabbMin, h->m_aabbMax, waker);
}

}  // namespace

// Decides whether two proxies may form a pair at all. The tests run from the general to the
// special: same body, layer matrix, triggers, then solid pairs. Changing what it depends on does
// not touch existing pairs, so that needs RefreshPairs or RefilterAll.
bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const PhysicsAccess::FilterInfo a = PhysicsAccess::Classify(o0);
    const PhysicsAccess::FilterInfo b = PhysicsAccess::Classify(o1);
    if (!a.known || !b.known) return true;
    // Parts of one body never meet, for example a trigger riding on the body whose shape it
    // overlaps.
    if (a.body && a.body == b.body) return false;
    if (!Physics::LayersCollide(a.layer, b.layer)) return false;
    // A trigger needs a body on at least one side, so a trigger without one does not notice plain
    // static colliders.
    if (a.trigger || b.trigger) return a.body || b.body;
    // Two solid sides are worth a pair only if the solver can move one of them.
    return a.simulated || b.simulated;
}

PhysicsWorld::Impl::Impl(int poolSize)
    : config(PoolInfo(poolSize)),
      dispatcher(&config),
      solver(poolSize),
      world(&dispatcher, &broadphase, &solver, &config) {
    // Installed before any object is added, so no pair gets in unfiltered.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders only move when their transform does; we refresh those ourselves.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(Physics::gravity()));
    world.ReserveIslands(poolSize / 2, poolSize);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {
    InstallBulletAllocator();  // before the first Bullet object
    // The hooks are global to Bullet; a static initialiser sets them once, however many worlds are
    // made.
    static const bool profilerOff = [] {
        btSetCustomEnterProfileZoneFunc(&NoProfileEnter);
        btSetCustomLeaveProfileZoneFunc(&NoProfileLeave);
        return true;
    }();
    (void)profilerOff;
    // A hand-stepped world holds a throw preview or two; a scene's world holds a room.
    impl_ = std::make_unique<Impl>(scene.localPhysics() ? 64 : 1024);
    // Contact bookkeeping sized for a busy room, so a new peak of touching pairs mid-game does
    // not allocate in the step.
    const size_t pairs = scene.localPhysics() ? 16 : 512;
    touches_.reserve(pairs);
    order_.reserve(pairs);
    touching_.reserve(pairs);
    scratchKeys_.reserve(pairs);
    events_.reserve(pairs);
    // Impl has just read the current gravity and there are no pairs yet, so both versions count as
    // seen and the first step does not repeat that work.
    matrixVersion_ = Physics::matrixVersion();
    gravityVersion_ = Physics::gravityVersion();
}

PhysicsWorld::~PhysicsWorld() {
    // If a handler destroyed this world, DispatchEvents is still on the stack; the flag tells it
    // to return without touching a member.
    if (destroyedFlag_) *destroyedFlag_ = true;
    unloading_ = true;
    events_.clear();
    touching_.clear();
    // Whatever is still registered (an object that moved to another scene) lets go of this world and,
    // if its scene lives on, joins that scene's world, taking its Bullet objects along.
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    // Copied first, because Unregister swaps and pops entries in the very lists being walked.
    for (ColliderRecord* r : colliders_) colliders.push_back(r->owner);
    for (BodyRecord* r : bodies_) bodies.push_back(r->owner);
    // Everything leaves this world before anything joins another, and no exits are reported.
    for (Rigidbody* rb : bodies) Unregister(*rb, false);
    for (Collider* c : colliders) Unregister(*c, false);
    for (Rigidbody* rb : bodies)
        if (&rb->gameObject().scene() != scene_ && rb->isActiveAndEnabled())
            rb->gameObject().scene().GetSystem<PhysicsWorld>().Register(*rb);
    for (Collider* c : colliders)
        if (&c->gameObject().scene() != scene_ && c->isActiveAndEnabled())
            c->gameObject().scene().GetSystem<PhysicsWorld>().Register(*c);
    // The rest (disabled components) start afresh wherever they are enabled next.
    for (auto& slot : bodySlots_)
        if (slot->owner) Release(*slot);
    // A slot without an owner is already free. Releasing the others clears the owner's link, so no
    // component keeps pointing at a world that is gone.
    for (auto& slot : colliderSlots_)
        if (slot->owner) Release(*slot);
}

// From here on steps and transform syncs return at once, and components that unregister during the
// teardown queue no exits.
void PhysicsWorld::OnSceneUnloading() {
    unloading_ = true;
    events_.clear();
    touching_.clear();
}

// ---- records ------------------------------------------------------------------------------------

namespace {

// Shared by every world, so a handle never matches a record it was not given for.
uint32_t NextGeneration() {
    static uint32_t next = 0;
    // On wrap-around the counter passes over 0: after 4294967295 comes 1.
    if (++next == 0) ++next;
    return next;
}

// Null for an invalid id, an index out of range, a freed slot or a reused one. If slot 3 was
// handed out with generation 10 and now holds generation 25, the old id {3, 10} no longer matches.
template <class Record, class Id>
Record* FindIn(const std::vector<std::unique_ptr<Record>>& slots, Id id) {
    if (!id.valid() || id.index >= slots.size()) return nullptr;
    Record* r = slots[id.index].get();
    return r->owner && r->id == id ? r : nullptr;
}

// A slot for a new record: a freed one if there is one. Sized here so freeing never allocates.
template <class Record>
uint32_t TakeSlot(std::vector<std::unique_ptr<Record>>& slots, std::vector<uint32_t>& free) {
    if (!free.empty()) {
        const uint32_t index = free.back();
        free.pop_back();
        return index;
    }
    // Each record is allocated on its own, so its address stays the same when the vector grows.
    slots.push_back(std::make_unique<Record>());
    free.reserve(slots.size());
    return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace

BodyRecord* PhysicsWorld::Find(BodyId id) const {
    return FindIn(bodySlots_, id);
}

ColliderRecord* PhysicsWorld::Find(ColliderId id) const {
    return FindIn(colliderSlots_, id);
}

Rigidbody* PhysicsWorld::FindBody(BodyId id) const {
    const BodyRecord* r = Find(id);
    return r ? r->owner : nullptr;
}

Collider* PhysicsWorld::FindCollider(ColliderId id) const {
    const ColliderRecord* r = Find(id);
    return r ? r->owner : nullptr;
}

namespace {
// One name for both kinds, so that HoldIn can repoint whichever Bullet object a record owns.
btCollisionObject* BulletObjectOf(BodyRecord& r) { return r.body.get(); }
btCollisionObject* BulletObjectOf(ColliderRecord& r) { return r.object.get(); }
}  // namespace

// The owner's record in this world: its own, or one made here, carrying over what it had in the
// world it comes from (its Bullet objects move with it).
template <class Owner, class Record>
Record& PhysicsWorld::HoldIn(Owner& owner, std::vector<std::unique_ptr<Record>>& slots,
                             std::vector<uint32_t>& freeSlots) {
    // Already held here: the record comes back untouched, with its registration and id.
    if (owner.world_ == this)
        if (Record* r = Find(owner.id_)) return *r;
    Record carried;
    bool stocked = false;
    if (PhysicsWorld* old = owner.world_) {
        // The record has to be out of the old Bullet world before its contents are moved away.
        old->Unregister(owner, false);
        if (Record* r = old->Find(owner.id_)) {
            carried = std::move(*r);
            // The reserved broadphase block moves along with the record: it is neither handed back
            // here nor taken again below, so the count stays even.
            old->Release(*r, false);
            stocked = true;
        }
    }
    const uint32_t index = TakeSlot(slots, freeSlots);
    if (!stocked) StockBroadphaseBlocks(1);  // handed back in Release
    Record& r = *slots[index];
    // Overwrites the whole record, so the owner, id and flags belonging to this world must be set
    // after it.
    r = std::move(carried);
    r.owner = &owner;
    r.id = {index, NextGeneration()};
    r.registered = false;
    // The moved Bullet object still points at the record in the old world.
    if (btCollisionObject* o = BulletObjectOf(r)) o->setUserPointer(&r);
    owner.world_ = this;
    owner.id_ = r.id;
    return r;
}

namespace {
// Room in a list for every record the world holds, so that all of them enabled at once (every
// pooled copy out together) finds it there; grown by half again, not one by one, as records come.
template <class T>
void RoomFor(std::vector<T>& list, size_t records) {
    // With a capacity of 100 and 101 records this reserves 150.
    if (list.capacity() < records) list.reserve(std::max(records, list.capacity() * 3 / 2));
}
}  // namespace

BodyRecord& PhysicsWorld::Hold(Rigidbody& rb) {
    BodyRecord& r = HoldIn(rb, bodySlots_, freeBodySlots_);
    RoomFor(bodies_, bodySlots_.size());
    RoomFor(dirtyBodies_, bodySlots_.size());
    return r;
}

ColliderRecord& PhysicsWorld::Hold(Collider& c) {
    ColliderRecord& r = HoldIn(c, colliderSlots_, freeColliderSlots_);
    RoomFor(colliders_, colliderSlots_.size());
    RoomFor(dirtyColliders_, colliderSlots_.size());
    return r;
}

void PhysicsWorld::Release(BodyRecord& r, bool withStock) {
    // Only ever out of the Bullet world here: unregistered first.
    const uint32_t index = r.id.index;
    // The owner is reached through the record, so its link is cleared before the record is wiped;
    // for the same reason the index was saved first.
    r.owner->world_ = nullptr;
    r.owner->id_ = {};
    // Replacing the record also destroys the Bullet objects it still owns. After a move to another
    // world none are left in it.
    r = BodyRecord{};
    if (withStock) StockBroadphaseBlocks(-1);
    freeBodySlots_.push_back(index);
}

void PhysicsWorld::Release(ColliderRecord& r, bool withStock) {
    const uint32_t index = r.id.index;
    r.owner->world_ = nullptr;
    r.owner->id_ = {};
    r = ColliderRecord{};
    if (withStock) StockBroadphaseBlocks(-1);
    freeColliderSlots_.push_back(index);
}

// Goes further than Unregister: the record and its Bullet objects are given up, and a later
// Register starts with a new one.
void PhysicsWorld::Forget(Rigidbody& rb) {
    Unregister(rb, false);
    if (BodyRecord* r = rb.world_ == this ? Find(rb.id_) : nullptr) Release(*r);
}

void PhysicsWorld::Forget(Collider& c) {
    Unregister(c, false);
    if (ColliderRecord* r = c.world_ == this ? Find(c.id_) : nullptr) Release(*r);
}

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::MarkDirty(ColliderRecord& c) {
    c.dirty = true;
    dirty_ = true;
    // Keeps a record from being listed twice, however often it is marked before the next Flush.
    if (!c.inDirtyList) {
        c.inDirtyList = true;
        dirtyColliders_.push_back(&c);
    }
}

void PhysicsWorld::MarkDirty(BodyRecord& rb) {
    rb.dirty = true;
    dirty_ = true;
    if (!rb.inDirtyList) {
        rb.inDirtyList = true;
        dirtyBodies_.push_back(&rb);
    }
}

// For a change between kinematic and dynamic. The shape stays valid, so Flush can use SwitchKind
// instead of a rebuild and keep the broadphase proxy.
void PhysicsWorld::MarkKindChanged(BodyRecord& rb) {
    if (rb.dirty || !rb.inWorld) {
        MarkDirty(rb);  // built from scratch before the next step anyway
        return;
    }
    // If a full rebuild is asked for later, dirty wins in Flush, and RebuildBody sets the kind
    // too.
    rb.kindDirty = true;
    dirty_ = true;
    if (!rb.inDirtyList) {
        rb.inDirtyList = true;
        dirtyBodies_.push_back(&rb);
    }
}

// Goes through children that have bodies of their own as well. Their colliders are merely resolved
// again and find the same nearest body.
void PhysicsWorld::MarkSubtreeCollidersDirty(Transform& t) {
    for (auto& comp : t.gameObject().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this)
            if (ColliderRecord* r = Find(c->id_); r && r->registered) MarkDirty(*r);
    for (Transform* child : t.children()) MarkSubtreeCollidersDirty(*child);
}

// Only files the collider; its shape, its body and its Bullet object are settled in
// ResolveCollider at the next Flush. A second call changes nothing.
void PhysicsWorld::Register(Collider& c) {
    ColliderRecord& r = Hold(c);
    if (r.registered) return;
    r.registered = true;
    // The place in the list is remembered so that Unregister can remove the entry without
    // searching.
    r.listIndex = colliders_.size();
    colliders_.push_back(&r);
    r.attached = nullptr;
    r.childIndex = -1;
    r.standalone = false;
    MarkDirty(r);
}

void PhysicsWorld::BuildAhead(ColliderRecord& r) {
    // Put away before it was ever built (a pool's copy made at load and put back at once): build
    // what it will need now, so that taking it out in the middle of play does not allocate.
    const Collider& c = *r.owner;
    if (!r.shape || r.shapeDirty) {
        const Vector3 scale = glm::abs(c.WorldShapePose().scale);
        r.shape = c.CreateShape(scale);
        r.builtScale = scale;
        r.shapeDirty = false;
    }
    // Looks for a Rigidbody on the object or above it, whether or not it is registered just now.
    bool onBody = false;
    for (const Transform* t = &c.transform(); t && !onBody; t = t->parent())
        onBody = t->gameObject().GetComponent<Rigidbody>() != nullptr;
    // A solid collider on a body becomes part of the body's shape and needs no object of its own;
    // triggers and static colliders do.
    if (!r.object && (c.isTrigger_ || !onBody)) {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setUserPointer(&r);
        r.object->setUserIndex(kObjectCollider);
    }
}

void PhysicsWorld::BuildAhead(BodyRecord& r) {
    if (!r.body) MakeBody(r);
    // An upper bound: colliders that belong to a nested body are counted too, which costs a little
    // room but spares growing the lists later.
    size_t colliders = 0;
    for (const Ref<GameObject>& go : ObjectWalk(r.owner->transform()))
        if (go)
            for (auto& comp : go->components()) colliders += dynamic_cast<Collider*>(comp.get()) != nullptr;
    r.colliders.reserve(colliders);
    r.shapeColliders.reserve(colliders);
}

void PhysicsWorld::MakeBody(BodyRecord& r) {
    // There is no motion state: poses are copied by SetUpBody, SyncBodies and WriteBack. The empty
    // shape stands in until RebuildBody sets the real one, and mass and inertia are set again in
    // SetUpBody.
    btRigidBody::btRigidBodyConstructionInfo info(r.owner->mass_, nullptr, &impl_->empty);
    r.body = std::make_unique<btRigidBody>(info);
    r.body->setUserPointer(&r);
    r.body->setUserIndex(kObjectBody);
    // Below these linear and angular speeds Bullet starts counting a body as resting.
    r.body->setSleepingThresholds(0.1f, 0.1f);
    r.body->setFriction(0.6f);
}

// With report, partners hear an exit and the record is made ready for its next use; without it the
// collider leaves silently, as when a world closes or a record changes worlds. The record itself
// stays until Forget or Release.
void PhysicsWorld::Unregister(Collider& c, bool report) {
    ColliderRecord* found = c.world_ == this ? Find(c.id_) : nullptr;
    if (!found || !found->registered) return;
    ColliderRecord& r = *found;
    if (report && !unloading_ && !c.isDestroying()) BuildAhead(r);
    if (report && !unloading_) {
        // Before the detaching below, because QueueExit reads the attached body for its velocity
        // and for the event.
        QueueExitsFor(c);
    } else {
        // The pairs must go even in silence: they hold plain pointers, and the next DiffTouches
        // would queue an exit for a collider that may be gone.
        touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                       [&](const PairKey& k) { return k.a == &c || k.b == &c; }),
                        touching_.end());
    }
    if (r.attached) DetachFromBody(r);
    RemoveStandalone(r);
    // The last entry fills the gap. Removing B from [A, B, C, D] gives [A, D, C], and D now
    // remembers index 1. If the record is the last one itself, it is simply popped.
    ColliderRecord* last = colliders_.back();
    colliders_[r.listIndex] = last;
    last->listIndex = r.listIndex;
    colliders_.pop_back();
    // The dirty list holds plain pointers, and this record may be released right after.
    if (r.inDirtyList) {
        dirtyColliders_.erase(std::find(dirtyColliders_.begin(), dirtyColliders_.end(), &r));
        r.inDirtyList = false;
    }
    r.registered = false;
    r.standalone = false;
    r.dirty = true;
    // During a step the events wait for the dispatch at its end, so handlers never run while the
    // lists are being walked.
    if (report && !stepping_) DispatchEvents();
}

void PhysicsWorld::Register(Rigidbody& rb) {
    BodyRecord& r = Hold(rb);
    if (r.registered) return;
    r.registered = true;
    r.listIndex = bodies_.size();
    bodies_.push_back(&r);
    // Filled again by ResolveCollider as the colliders marked below find this body.
    r.colliders.clear();
    r.shapeColliders.clear();
    MarkDirty(r);
    // Colliders here and below may now ride on this body instead of being static.
    MarkSubtreeCollidersDirty(rb.transform());
}

void PhysicsWorld::Unregister(Rigidbody& rb, bool report) {
    BodyRecord* found = rb.world_ == this ? Find(rb.id_) : nullptr;
    if (!found || !found->registered) return;
    BodyRecord& r = *found;
    if (report && !unloading_ && !rb.isDestroying()) BuildAhead(r);
    // This may save the current velocity as pending, which is why the pending values are wiped
    // only further down.
    TakeOutOfWorld(r);
    for (ColliderRecord* c : r.colliders) {
        c->attached = nullptr;
        c->childIndex = -1;
        MarkDirty(*c);  // static now, or onto a body further up
    }
    r.colliders.clear();
    r.shapeColliders.clear();
    // The Bullet body must not keep pointing at the compound freed next, or at a collider's shape
    // that may be replaced.
    if (r.body) r.body->setCollisionShape(&impl_->empty);
    r.compound.reset();
    BodyRecord* last = bodies_.back();
    bodies_[r.listIndex] = last;
    last->listIndex = r.listIndex;
    bodies_.pop_back();
    if (r.inDirtyList) {
        dirtyBodies_.erase(std::find(dirtyBodies_.begin(), dirtyBodies_.end(), &r));
        r.inDirtyList = false;
    }
    r.registered = false;
    r.dirty = true;
    // Back in later at rest, unless a velocity is set before then.
    r.resetVelocity = true;
    // Drops requests made before the removal, including the motion TakeOutOfWorld has just kept,
    // so the body does not start off with an old push.
    rb.hasPendingVelocity_ = rb.hasPendingAngularVelocity_ = false;
    rb.pendingDeltaV_ = rb.pendingDeltaW_ = rb.pendingForce_ = rb.pendingTorque_ = rb.pendingAngularAccel_ =
        Vector3(0);
    rb.hasPendingMove_ = rb.hasPendingTurn_ = false;
}
// ---- structure ----------------------------------------------------------------------------------

BodyRecord* PhysicsWorld::FindAttachBody(const Collider& c) const {
    // Starts at the collider's own object and climbs. A body that is not registered, such as a
    // disabled one, is passed over and the next one up is taken.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == this)
                if (BodyRecord* r = Find(rb->id_); r && r->registered) return r;
    return nullptr;
}

// A dynamic body's velocities, kept as pending requests so that rebuilding or switching it does not
// stop it (unless a reset was asked for); a kinematic one keeps nothing.
void PhysicsWorld::KeepMotion(BodyRecord& r) {
    if (r.bulletKinematic || r.resetVelocity) return;
    Rigidbody& rb = *r.owner;
    const btRigidBody* b = r.body.get();
    // A velocity already asked for is newer than what Bullet holds, so it is not overwritten.
    if (!rb.hasPendingVelocity_) {
        rb.pendingVelocity_ = ToGlm(b->getLinearVelocity());
        rb.hasPendingVelocity_ = true;
    }
    if (!rb.hasPendingAngularVelocity_) {
        rb.pendingAngularVelocity_ = ToGlm(b->getAngularVelocity());
        rb.hasPendingAngularVelocity_ = true;
    }
}

// The Bullet body is kept and can be added again. Its velocity survives as a pending request,
// which SetUpBody turns back into motion.
void PhysicsWorld::TakeOutOfWorld(BodyRecord& r) {
    if (!r.inWorld) return;
    KeepMotion(r);  // a rebuild must not stop a moving body
    impl_->world.removeRigidBody(r.body.get());
    r.inWorld = false;
}

void PhysicsWorld::DetachFromBody(ColliderRecord& c) {
    BodyRecord* rb = c.attached;
    auto& list = rb->colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    // Only shape children disturb the body. A trigger riding on it has childIndex -1 and leaves
    // without a rebuild.
    if (c.childIndex >= 0) {
        // Its shape is part of the body's: the body leaves the world until it is rebuilt.
        TakeOutOfWorld(*rb);
        // Set before the compound is freed, so the body does not point at a deleted shape.
        rb->body->setCollisionShape(&impl_->empty);
        // The indices referred to children of the shape that is going away; RebuildBody hands out
        // new ones.
        for (ColliderRecord* other : rb->shapeColliders) other->childIndex = -1;
        rb->shapeColliders.clear();
        rb->compound.reset();
        MarkDirty(*rb);
    }
    c.attached = nullptr;
    c.childIndex = -1;
}

// The object stays allocated so that PlaceStandalone can put it back.
void PhysicsWorld::RemoveStandalone(ColliderRecord& c) {
    if (!c.objectInWorld) return;
    impl_->world.removeCollisionObject(c.object.get());
    c.objectInWorld = false;
}

void PhysicsWorld::PlaceStandalone(ColliderRecord& c) {
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c);
        c.object->setUserIndex(kObjectCollider);
    }
    btCollisionObject* o = c.object.get();
    o->setCollisionShape(c.shape.get());
    // An attached collider only gets here as a trigger, and it moves with its body, so it is
    // kinematic; the others are static.
    int flags = c.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found and reported, but the solver does not push anything apart.
    if (c.owner->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    const Collider::ShapePose pose = c.owner->WorldShapePose();
    o->setWorldTransform(ToBt(pose.position, pose.rotation));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    // The group and mask let everything through on purpose: LayerPairFilter makes the decision.
    impl_->world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // A trigger riding on a body moves every step; a static one sleeps until its transform moves.
    o->forceActivationState(c.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.objectInWorld = true;
}

void PhysicsWorld::ResolveCollider(ColliderRecord& r) {
    r.dirty = false;
    const Collider& c = *r.owner;
    Transform& t = c.transform();
    BodyRecord* want = FindAttachBody(c);
    const Collider::ShapePose pose = c.WorldShapePose();
    const Vector3 scale = glm::abs(pose.scale);
    // The scale is built into the shape, so a new scale needs a new shape. With a built scale of
    // 1, 1.000005 is still the same and 1.001 is not.
    const bool needShape = r.shapeDirty || !r.shape || !NearlyEqual(scale, r.builtScale, 1e-5f);
    const bool wantStandalone = !want || c.isTrigger_;

    // Leaves the body if it is the wrong one, if the shape is about to be replaced, or if the
    // collider changed between solid and trigger. A solid one whose body has not been rebuilt yet
    // also has childIndex -1; it is detached and attached again below, which does no harm.
    if (r.attached && (r.attached != want || needShape || wantStandalone != (r.childIndex < 0)))
        DetachFromBody(r);
    // Flags, shape or pose may all change: a standalone object goes back in fresh.
    RemoveStandalone(r);
    // The old shape can be replaced now: neither a body nor an object in the world uses it any
    // more.
    if (needShape) {
        r.shape = c.CreateShape(scale);
        r.builtScale = scale;
        r.shapeDirty = false;
    }
    if (want && r.attached != want) {
        want->colliders.push_back(&r);
        r.attached = want;
        // Only solid colliders change the body's shape. The body is marked, not rebuilt, so ten
        // new colliders on one body cost one rebuild in the second half of Flush.
        if (!c.isTrigger_) MarkDirty(*want);
    }
    r.standalone = wantStandalone;
    if (wantStandalone) PlaceStandalone(r);
    // Hash, version and layer are what SyncColliders compares against to detect the next change.
    r.chainHash = ChainHash(t);
    r.syncedVersion = t.version();
    r.layerSeen = c.gameObject().layer();
}

void PhysicsWorld::RebuildBody(BodyRecord& r) {
    r.dirty = false;
    r.kindDirty = false;
    Transform& t = r.owner->transform();
    if (!r.body) MakeBody(r);
    // The body must be out while its shape changes. Its velocity is kept as pending and restored
    // by SetUpBody.
    TakeOutOfWorld(r);
    btRigidBody* b = r.body.get();

    // Shape: the non-trigger colliders riding on this body.
    for (ColliderRecord* c : r.shapeColliders) c->childIndex = -1;
    r.shapeColliders.clear();
    // Child poses are stored relative to the body, with its scale already contained in the shapes
    // and offsets.
    const Vector3 bodyPos = t.position();
    const Quaternion bodyRotInv = glm::inverse(t.rotation());
    for (ColliderRecord* c : r.colliders) {
        const Collider& cc = *c->owner;
        if (cc.isTrigger_ || !c->shape) continue;
        // On the same object the offset needs no trip through world space and its rounding: a
        // centre of (0, 1, 0) at scale 2 is simply (0, 2, 0). This also lets a centred collider
        // pass the exact-origin test below.
        if (&cc.transform() == &t) {
            c->localPosition = cc.center_ * t.lossyScale();
            c->localRotation = quat::identity;
        } else {
            const Collider::ShapePose pose = cc.WorldShapePose();
            // A body at (1, 0, 0) without rotation and a collider at (1, 2, 0) give a local
            // position of (0, 2, 0).
            c->localPosition = bodyRotInv * (pose.position - bodyPos);
            c->localRotation = glm::normalize(bodyRotInv * pose.rotation);
        }
        // The index has to equal the child's place in the compound, so both come from the same
        // order of shapeColliders.
        c->childIndex = static_cast<int>(r.shapeColliders.size());
        r.shapeColliders.push_back(c);
    }
    btCollisionShape* shape = &impl_->empty;
    r.compound.reset();
    const size_t n = r.shapeColliders.size();
    // A single shape at the body's origin is used directly, without the cost of a compound. Rays
    // then report index -1 for it, and moving it later calls for a rebuild.
    if (n == 1 && NearlyEqual(r.shapeColliders[0]->localPosition, Vector3(0), 1e-6f) &&
        NearlyEqual(r.shapeColliders[0]->localRotation, quat::identity, 1e-7f)) {
        shape = r.shapeColliders[0]->shape.get();
    } else if (n > 0) {
        // Few children: a linear list beats an AABB tree and allocates less.
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(n));
        for (ColliderRecord* c : r.shapeColliders)
            compound->addChildShape(ToBt(c->localPosition, c->localRotation), c->shape.get());
        // The plain pointer is taken before ownership moves to the record.
        shape = compound.get();
        r.compound = std::move(compound);
    }
    b->setCollisionShape(shape);
    SetUpBody(r, false);
}

// Changes the kind while the body stays in the world with its proxy and shape.
void PhysicsWorld::SwitchKind(BodyRecord& r) {
    r.kindDirty = false;
    KeepMotion(r);  // as a rebuild does
    SetUpBody(r, true);
    // The filter judges pairs by whether a side is simulated, so pairs have to be dropped or
    // offered again after the change.
    RefreshPairs(r.body.get());
}

// Applies the component's settings, pose and pending requests to the Bullet body. RebuildBody
// calls it with the body outside the world, to be added here; SwitchKind calls it with the body
// inside.
void PhysicsWorld::SetUpBody(BodyRecord& r, bool inWorld) {
    Rigidbody& rb = *r.owner;
    Transform& t = rb.transform();
    btRigidBody* b = r.body.get();
    btCollisionShape* shape = b->getCollisionShape();
    const size_t n = r.shapeColliders.size();

    // Mass and kind.
    int flags = b->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb.isKinematic_) {
        b->setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        if (n > 0)
            shape->calculateLocalInertia(rb.mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * rb.mass_);  // a body without colliders: a small ball
        b->setMassProps(rb.mass_, inertia);
    }
    b->setCollisionFlags(flags);  // setMassProps(0) marks it static; a kinematic body is not
    // Remembers what Bullet was told. The component's own flag may change again before the next
    // Flush, and KeepMotion and WriteBack must go by the old kind until then.
    r.bulletKinematic = rb.isKinematic_;
    b->updateInertiaTensor();

    // Freezing only the y position gives the linear factor (1, 0, 1), which multiplies velocity
    // and forces per axis.
    const uint32_t k = rb.constraints_;
    b->setLinearFactor(btVector3(k & FreezePositionX ? 0.f : 1.f, k & FreezePositionY ? 0.f : 1.f,
                                 k & FreezePositionZ ? 0.f : 1.f));
    b->setAngularFactor(btVector3(k & FreezeRotationX ? 0.f : 1.f, k & FreezeRotationY ? 0.f : 1.f,
                                  k & FreezeRotationZ ? 0.f : 1.f));
    // No step has this length, so SyncBodies works out the damping again before the next step.
    r.dampingDt = -1.f;
    b->setDamping(0, 0);

    // Sweep fast bodies: engage once a step moves further than the inner radius of the shape.
    if (rb.detection_ != CollisionDetectionMode::Discrete && !rb.isKinematic_ && n > 0) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // A box with half extents (0.5, 0.2, 1) has inner 0.2, so sweeping starts once a step
        // moves it more than 0.1, using a sphere of radius 0.18. The floor keeps very thin shapes
        // from getting a zero threshold, which would switch sweeping off.
        const float inner = std::max(1e-3f, std::min({half.x(), half.y(), half.z()}));
        b->setCcdMotionThreshold(inner * 0.5f);
        b->setCcdSweptSphereRadius(inner * 0.9f);
    } else {
        b->setCcdMotionThreshold(0);
        b->setCcdSweptSphereRadius(0);
    }

    // Pose and velocity.
    const Vector3 pos = t.position();
    const Quaternion rot = t.rotation();
    btTransform xf = ToBt(pos, rot);
    if (!Finite(pos) || !Finite(rot)) {
        Log::Error("Rigidbody on '" + rb.gameObject().name() +
                   "': the transform is not a finite pose; using the origin");
        xf = btTransform::getIdentity();
    }
    b->setWorldTransform(xf);
    // Both transforms are set, so Bullet does not read the jump to the new pose as motion.
    b->setInterpolationWorldTransform(xf);
    b->clearForces();
    Vector3 v(0), w(0);
    // A kinematic body starts with zero velocity, and requests made for it are dropped below.
    if (!rb.isKinematic_) {
        // A requested velocity replaces, then the increments are added: (0, 0, 3) with a delta of
        // (0, 2, 0) starts at (0, 2, 3).
        if (rb.hasPendingVelocity_) v = rb.pendingVelocity_;
        if (rb.hasPendingAngularVelocity_) w = rb.pendingAngularVelocity_;
        v += rb.pendingDeltaV_;
        w += rb.pendingDeltaW_;
    }
    // Frozen axes do not move, whatever velocity was asked for.
    const btVector3 lv = ToBt(v) * b->getLinearFactor(), av = ToBt(w) * b->getAngularFactor();
    b->setLinearVelocity(lv);
    b->setAngularVelocity(av);
    b->setInterpolationLinearVelocity(lv);
    b->setInterpolationAngularVelocity(av);
    rb.hasPendingVelocity_ = rb.hasPendingAngularVelocity_ = false;
    rb.pendingDeltaV_ = rb.pendingDeltaW_ = Vector3(0);

    // Set before the body is added, because addRigidBody hands the world's gravity to bodies
    // without this flag.
    if (rb.useGravity_)
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!inWorld) {
        impl_->world.addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else if (!b->isStaticOrKinematicObject() && !(b->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
        b->setGravity(impl_->world.getGravity());  // what adding it would have done
    }
    // The flag only stops new gravity from being assigned; what the body held from before has to
    // be cleared.
    if (!rb.useGravity_) b->setGravity(btVector3(0, 0, 0));
    if (rb.isKinematic_) {
        // A kinematic body moves whenever its transform does, so it must not fall asleep.
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b->forceActivationState(ACTIVE_TAG);
        b->setDeactivationTime(0);
        // After clearForces and after adding, so that the forces last until the coming step.
        if (rb.pendingForce_ != Vector3(0)) b->applyCentralForce(ToBt(rb.pendingForce_));
        if (rb.pendingTorque_ != Vector3(0)) b->applyTorque(ToBt(rb.pendingTorque_));
    }
    rb.pendingForce_ = rb.pendingTorque_ = Vector3(0);
    r.inWorld = true;
    r.resetVelocity = false;
    r.syncedVersion = t.version();
    r.layerSeen = rb.gameObject().layer();
    // Shape children are correct for this pose, so SyncColliders need not look at them again until
    // they move.
    for (ColliderRecord* c : r.shapeColliders) c->syncedVersion = c->owner->transform().version();
}

// Brings the Bullet world up to date with everything marked since the last call, and returns at
// once if there is nothing. Both loops go by index, because resolving a collider can append bodies
// to the second list.
void PhysicsWorld::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    // Colliders first: they decide which bodies need a new shape.
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        ColliderRecord* c = dirtyColliders_[i];
        // Cleared before the work, so that a record marked again meanwhile gets listed again.
        c->inDirtyList = false;
        if (c->registered && c->dirty) ResolveCollider(*c);
    }
    dirtyColliders_.clear();
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        BodyRecord* rb = dirtyBodies_[i];
        rb->inDirtyList = false;
        if (!rb->registered) continue;
        if (rb->dirty)
            RebuildBody(*rb);
        else if (rb->kindDirty)
            SwitchKind(*rb);
    }
    dirtyBodies_.clear();
    // Resolving colliders marks bodies and raises the flag again, but the second loop has already
    // dealt with them.
    dirty_ = false;
}

// ---- stepping -----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) { Step(dt); }

void PhysicsWorld::Simulate(float dt) {
    Step(dt);
}

void PhysicsWorld::MigrateStrays() {
    // Objects re-parented into another scene (or kept across loads) take their physics along.
    strays_.clear();
    // Collected first, since unregistering changes the lists being walked.
    strayBodies_.clear();
    for (ColliderRecord* c : colliders_)
        if (&c->owner->gameObject().scene() != scene_) strays_.push_back(c->owner);
    for (BodyRecord* rb : bodies_)
        if (&rb->owner->gameObject().scene() != scene_) strayBodies_.push_back(rb->owner);
    if (strays_.empty() && strayBodies_.empty()) return;
    // Bodies and colliders both leave before either joins the new scene, so an attachment never
    // spans two worlds.
    for (Rigidbody* rb : strayBodies_) Unregister(*rb, false);
    // Partners left behind hear an exit. It is only queued here, as stepping_ is set, and goes out
    // at the end of the step.
    for (Collider* c : strays_) Unregister(*c, true);
    for (Rigidbody* rb : strayBodies_) rb->gameObject().scene().GetSystem<PhysicsWorld>().Register(*rb);
    for (Collider* c : strays_) c->gameObject().scene().GetSystem<PhysicsWorld>().Register(*c);
}

// Runs one step of exactly dt. The order matters: strays leave before anything is built for them,
// structure is settled before poses are read, and handlers run only when the world is consistent
// again.
void PhysicsWorld::Step(float dt) {
    if (unloading_) return;
    // Refuses a handler that asks for a step from inside this one; the manifolds and event list
    // are in use.
    if (stepping_ || dispatching_) {
        Log::Warning("Physics: a step was asked for while '" + scene_->name() +
                     "' was stepping or calling contact handlers; ignored");
        return;
    }
    if (!std::isfinite(dt) || dt < 0) {
        Log::Warning("Physics: step length " + std::to_string(dt) + " is not a usable time; ignored");
        return;
    }
    // A zero step is valid and quietly does nothing, not even a flush.
    if (dt == 0) return;
    stepping_ = true;
    ++stepCount_;
    btDiscreteDynamicsWorld& world = impl_->world;
    if (gravityVersion_ != Physics::gravityVersion()) {
        gravityVersion_ = Physics::gravityVersion();
        world.setGravity(ToBt(Physics::gravity()));
    }
    MigrateStrays();
    Flush();
    // Any number of matrix changes since the last step costs one refilter. It comes after Flush,
    // so newly added objects are covered too.
    if (matrixVersion_ != Physics::matrixVersion()) {
        matrixVersion_ = Physics::matrixVersion();
        RefilterAll();
    }
    // Bodies first: a pending move writes the transform, and child colliders must read their poses
    // after that.
    SyncBodies(dt);
    SyncColliders();
    // SyncColliders may have found re-parented or rescaled colliders; they must be rebuilt before
    // the simulation.
    Flush();
    // With zero substeps Bullet takes a single step of the given length instead of splitting it
    // into fixed ones.
    world.stepSimulation(dt, 0, dt);
    WriteBack();
    CollectTouches();
    DiffTouches();
    // Off before the handlers run; from here dispatching_ is what keeps them from starting another
    // step.
    stepping_ = false;
    // Has to stay last: a handler may unload the scene and destroy this world, so no member may be
    // touched afterwards.
    DispatchEvents();
}

void PhysicsWorld::loneBodyShortcut(bool on) {
    impl_->world.loneBodyShortcut = on;
}

bool PhysicsWorld::loneBodyShortcut() const {
    return impl_->world.loneBodyShortcut;
}

uint64_t PhysicsWorld::loneBodySteps() const {
    return impl_->world.loneBodySteps;
}

// Makes components enabled or changed since the last step visible to queries. Transforms that
// merely moved are not read here; SyncTransforms or the next step does that.
void PhysicsWorld::PrepareQuery() {
    Flush();
    impl_->world.RefreshStaleBox();
}

// Takes in moved transforms without simulating. stepping_ is set so that exits caused on the way
// are only queued, then delivered once the lists are no longer in use.
void PhysicsWorld::SyncTransforms() {
    if (stepping_ || unloading_) return;
    stepping_ = true;
    Flush();
    SyncBodies(0);
    SyncColliders();
    Flush();
    stepping_ = false;
    DispatchEvents();
}

void PhysicsWorld::SyncBodies(float dt) {
    for (BodyRecord* r : bodies_) {
        if (!r->inWorld) continue;
        Rigidbody* rb = r->owner;
        btRigidBody* b = r->body.get();
        Transform& t = rb->transform();
        if (const int layer = rb->gameObject().layer(); layer != r->layerSeen) {
            r->layerSeen = layer;
            Refilter(b);
        }
        // Requested moves are written to the transform first; the version check below then treats
        // them like any other move.
        if (rb->hasPendingMove_ || rb->hasPendingTurn_) {
            if (rb->hasPendingMove_ && rb->hasPendingTurn_)
                t.SetPositionAndRotation(rb->movePosition_, rb->moveRotation_);
            else if (rb->hasPendingMove_)
                t.position(rb->movePosition_);
            else
                t.rotation(rb->moveRotation_);
            rb->hasPendingMove_ = rb->hasPendingTurn_ = false;
        }
        if (const uint64_t v = t.version(); v != r->syncedVersion) {
            // Stored even if the pose is rejected below, so one bad move logs one error and not
            // one per step.
            r->syncedVersion = v;
            const Vector3 p = t.position();
            const Quaternion q = t.rotation();
            if (!Finite(p) || !Finite(q)) {
                Log::Error("Rigidbody on '" + rb->gameObject().name() +
                           "': moved to a pose that is not finite; ignored");
            } else if (r->bulletKinematic) {
                b->setWorldTransform(ToBt(p, q));  // the step derives its velocity from the move
            } else {
                b->setWorldTransform(ToBt(p, q));  // a dynamic body moved by hand is teleported
                b->setInterpolationWorldTransform(b->getWorldTransform());
                b->activate(true);
            }
        }
        // A sync without time ends here, leaving accelerations and sleep requests for the next
        // real step.
        if (r->bulletKinematic || dt <= 0) continue;
        if (r->dampingDt != dt) {
            // Per-second drag as v *= 1 / (1 + drag * dt), in Bullet's (1 - d)^dt form.
            r->dampingDt = dt;
            // For drag 1 and dt 0.02 the wanted factor is 1 / 1.02 = 0.9804. Raised to the 50th
            // power it is about 0.3715, so lin is about 0.6285, and Bullet's (1 - 0.6285)^0.02
            // gives 0.9804 again.
            const float lin = 1.f - std::pow(1.f / (1.f + rb->drag_ * dt), 1.f / dt);
            const float ang = 1.f - std::pow(1.f / (1.f + rb->angularDrag_ * dt), 1.f / dt);
            b->setDamping(std::clamp(lin, 0.f, 1.f), std::clamp(ang, 0.f, 1.f));
        }
        // An acceleration goes straight into the velocity, so mass and inertia play no part;
        // frozen axes stay still.
        if (rb->pendingAngularAccel_ != Vector3(0)) {
            b->setAngularVelocity(b->getAngularVelocity() +
                                  ToBt(rb->pendingAngularAccel_ * dt) * b->getAngularFactor());
            rb->pendingAngularAccel_ = Vector3(0);
            b->activate();
        }
        // Comes after the other requests, so a body told to sleep starts the step at rest.
        if (rb->sleepRequested_) {
            rb->sleepRequested_ = false;
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->forceActivationState(ISLAND_SLEEPING);
        }
        // DiffTouches needs the speed of approach, which the solver will have removed by the time
        // contacts are read.
        r->preStepVelocity = ToGlm(b->getLinearVelocity());
        // Lets WriteBack still store the final pose of a body that falls asleep during this step.
        r->awakeBeforeStep = b->isActive();
    }
}

void PhysicsWorld::SyncColliders() {
    btDiscreteDynamicsWorld& world = impl_->world;
    for (ColliderRecord* c : colliders_) {
        // The Flush after this pass resolves it completely, including its pose.
        if (c->dirty) continue;
        const Collider& cc = *c->owner;
        if (const int layer = cc.gameObject().layer(); layer != c->layerSeen) {
            c->layerSeen = layer;
            // A solid child has no object of its own; for it the layer of the body's object
            // counts, which SyncBodies watches.
            if (c->objectInWorld) Refilter(c->object.get());
        }
        Transform& t = cc.transform();
        const uint64_t v = t.version();
        // The usual case, which keeps a room full of unmoved colliders cheap.
        if (v == c->syncedVersion) continue;
        c->syncedVersion = v;
        if (ChainHash(t) != c->chainHash) {
            MarkDirty(*c);  // re-parented: it may belong to another body now
            continue;
        }
        const Collider::ShapePose pose = cc.WorldShapePose();
        // Scale is part of the shape and cannot be changed by moving the object.
        if (!NearlyEqual(glm::abs(pose.scale), c->builtScale, 1e-5f)) {
            MarkDirty(*c);
            continue;
        }
        if (!Finite(pose.position) || !Finite(pose.rotation)) {
            Log::Error("Collider on '" + cc.gameObject().name() +
                       "': moved to a pose that is not finite; ignored");
            continue;
        }
        if (c->standalone) {
            if (!c->objectInWorld) continue;
            btCollisionObject* o = c->object.get();
            // A moved static collider: whatever sleeps where it was or where it goes must notice.
            if (!c->attached) WakeAround(impl_->broadphase, o);
            o->setWorldTransform(ToBt(pose.position, pose.rotation));
            // The world does not refresh boxes by itself (see setForceUpdateAllAabbs above), so
            // without this the collider would still be found at its old place.
            world.updateSingleAabb(o);
            if (!c->attached) WakeAround(impl_->broadphase, o);
        } else if (c->childIndex >= 0 && c->attached && &t != &c->attached->owner->transform()) {
            // A child collider that moved relative to its body (an animated limb).
            BodyRecord& rb = *c->attached;
            // The pose relative to the body tells a limb's own movement from being carried along,
            // which changes the version just the same.
            const Transform& bt = rb.owner->transform();
            const Quaternion inv = glm::inverse(bt.rotation());
            const Vector3 lp = inv * (pose.position - bt.position());
            const Quaternion lr = glm::normalize(inv * pose.rotation);
            if (NearlyEqual(lp, c->localPosition, 1e-5f) && NearlyEqual(lr, c->localRotation, 1e-8f))
                continue;
            c->localPosition = lp;
            c->localRotation = lr;
            if (rb.compound && rb.inWorld) {
                // The child is moved within the existing compound, so the body neither leaves the
                // world nor loses its contacts.
                static_cast<btCompoundShape*>(rb.compound.get())
                    ->updateChildTransform(c->childIndex, ToBt(lp, lr));
                rb.body->activate();
            } else {
                MarkDirty(rb);  // was a plain shape at the body's origin: it needs a compound now
            }
        }
    }
}

// Copies simulated poses to the transforms. Kinematic bodies are left out, since for them the
// transform leads and Bullet follows.
void PhysicsWorld::WriteBack() {
    for (BodyRecord* r : bodies_) {
        if (!r->inWorld || r->bulletKinematic) continue;
        Rigidbody* rb = r->owner;
        btRigidBody* b = r->body.get();
        if (!r->awakeBeforeStep && !b->isActive()) continue;  // asleep: nothing moved
        const btTransform& xf = b->getWorldTransform();
        const Vector3 p = ToGlm(xf.getOrigin());
        const Quaternion q = ToGlm(xf.getRotation());
        Transform& t = rb->transform();
        if (!Finite(p) || !Finite(q)) {
            Log::Error("Rigidbody on '" + rb->gameObject().name() +
                       "': the simulation produced a pose that is not finite; put back at rest");
            // The transform has not been written yet, so it still holds the last good pose to go
            // back to.
            b->setWorldTransform(ToBt(t.position(), t.rotation()));
            b->setInterpolationWorldTransform(b->getWorldTransform());
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->clearForces();
            continue;
        }
        t.SetPositionAndRotation(p, q);
        // Read after the write, so that the next SyncBodies does not take the simulation's own
        // result for a teleport.
        r->syncedVersion = t.version();
        // Shape children moved with the body, not on their own.
        for (ColliderRecord* c : r->colliders)
            if (!c->standalone && !c->dirty) c->syncedVersion = c->owner->transform().version();
    }
}

void PhysicsWorld::RefreshPairs(btCollisionObject* obj) {
    // What a fresh broadphase proxy would get, keeping the proxy (making one allocates): the pairs
    // the filter now turns down go, the ones it now lets through come.
    btBroadphaseProxy* proxy = obj->getBroadphaseHandle();
    if (!proxy) return;
    btOverlappingPairCache* cache = impl_->world.getPairCache();
    PairDropper dropper(proxy, cache);
    // Dropping comes first; the pairs offered next pass through the same filter, and those that
    // already exist are not added twice.
    cache->processAllOverlappingPairs(&dropper, &impl_->dispatcher);
    PairOfferer offerer(proxy, cache);
    impl_->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, offerer);
}

void PhysicsWorld::Refilter(btCollisionObject* obj) {
    RefreshPairs(obj);
    // Pairs found anew need a side awake to be tested again.
    WakeAround(impl_->broadphase, obj);
}

// The matrix can affect any pair, so each object's proxy is refreshed rather than checking pairs
// one by one.
void PhysicsWorld::RefilterAll() {
    btDiscreteDynamicsWorld& world = impl_->world;
    btCollisionObjectArray& objs = world.getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) world.refreshBroadphaseProxy(objs[i]);
    // Sleeping bodies have to notice the change: one resting on a floor whose layer it now ignores
    // would otherwise stay hanging in place.
    for (int i = 0; i < objs.size(); ++i)
        if (objs[i]->getUserIndex() == kObjectBody && !objs[i]->isStaticOrKinematicObject())
            objs[i]->activate();
}
