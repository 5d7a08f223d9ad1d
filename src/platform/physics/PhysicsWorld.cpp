#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/BulletBridge.h"

namespace {

// Bullet's profiler hooks cost a call per scope; we never read its profile.
void NoProfileEnter(const char*) {}
void NoProfileLeave() {}

btDefaultCollisionConstructionInfo PoolInfo(int poolSize) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = poolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = poolSize;
    return info;
}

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

bool NearlyEqual(const Quaternion& a, const Quaternion& b, float eps) {
    return std::abs(glm::dot(a, b)) >= 1.f - eps;
}

// Wakes the dynamic bodies whose boxes overlap a region (something there moved or changed layer).
struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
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
        if (other != proxy) cache->addOverlappingPair(proxy, const_cast<btBroadphaseProxy*>(other));
        return true;
    }
};

void WakeAround(btBroadphaseInterface& broadphase, const btCollisionObject* o) {
    const btBroadphaseProxy* h = o->getBroadphaseHandle();
    if (!h) return;
    Waker waker;
    broadphase.aabbTest(h->m_aabbMin, h->m_aabbMax, waker);
}

}  // namespace

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const PhysicsAccess::FilterInfo a = PhysicsAccess::Classify(o0);
    const PhysicsAccess::FilterInfo b = PhysicsAccess::Classify(o1);
    if (!a.known || !b.known) return true;
    if (a.body && a.body == b.body) return false;
    if (!Physics::LayersCollide(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.simulated || b.simulated;
}

PhysicsWorld::Impl::Impl(int poolSize)
    : config(PoolInfo(poolSize)), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders only move when their transform does; we refresh those ourselves.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(Physics::gravity()));
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {
    InstallBulletAllocator();  // before the first Bullet object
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
    matrixVersion_ = Physics::matrixVersion();
    gravityVersion_ = Physics::gravityVersion();
}

PhysicsWorld::~PhysicsWorld() {
    if (destroyedFlag_) *destroyedFlag_ = true;
    unloading_ = true;
    events_.clear();
    touching_.clear();
    // Whatever is still registered (an object that moved to another scene) lets go of this world and,
    // if its scene lives on, joins that scene's world.
    std::vector<Collider*> colliders = colliders_;
    std::vector<Rigidbody*> bodies = bodies_;
    for (Rigidbody* rb : bodies) Unregister(*rb, false);
    for (Collider* c : colliders) Unregister(*c, false);
    for (Rigidbody* rb : bodies)
        if (&rb->gameObject().scene() != scene_ && rb->isActiveAndEnabled())
            rb->gameObject().scene().GetSystem<PhysicsWorld>().Register(*rb);
    for (Collider* c : colliders)
        if (&c->gameObject().scene() != scene_ && c->isActiveAndEnabled())
            c->gameObject().scene().GetSystem<PhysicsWorld>().Register(*c);
}

void PhysicsWorld::OnSceneUnloading() {
    unloading_ = true;
    events_.clear();
    touching_.clear();
}

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::MarkDirty(Collider& c) {
    c.dirty_ = true;
    dirty_ = true;
    if (!c.inDirtyList_) {
        c.inDirtyList_ = true;
        dirtyColliders_.push_back(&c);
    }
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
    rb.dirty_ = true;
    dirty_ = true;
    if (!rb.inDirtyList_) {
        rb.inDirtyList_ = true;
        dirtyBodies_.push_back(&rb);
    }
}

void PhysicsWorld::MarkKindChanged(Rigidbody& rb) {
    if (rb.dirty_ || !rb.inWorld_) {
        MarkDirty(rb);  // built from scratch before the next step anyway
        return;
    }
    rb.kindDirty_ = true;
    dirty_ = true;
    if (!rb.inDirtyList_) {
        rb.inDirtyList_ = true;
        dirtyBodies_.push_back(&rb);
    }
}

void PhysicsWorld::MarkSubtreeCollidersDirty(Transform& t) {
    for (auto& comp : t.gameObject().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this) MarkDirty(*c);
    for (Transform* child : t.children()) MarkSubtreeCollidersDirty(*child);
}

void PhysicsWorld::Register(Collider& c) {
    if (c.world_ == this) return;
    if (c.world_) c.world_->Unregister(c, false);
    c.world_ = this;
    c.worldIndex_ = colliders_.size();
    colliders_.push_back(&c);
    c.attached_ = nullptr;
    c.childIndex_ = -1;
    c.standalone_ = false;
    MarkDirty(c);
}

void PhysicsWorld::BuildAhead(Collider& c) {
    // Put away before it was ever built (a pool's copy made at load and put back at once): build
    // what it will need now, so that taking it out in the middle of play does not allocate.
    if (!c.shape_ || c.shapeDirty_) {
        const Vector3 scale = glm::abs(c.WorldShapePose().scale);
        c.shape_ = c.CreateShape(scale);
        c.builtScale_ = scale;
        c.shapeDirty_ = false;
    }
    bool onBody = false;
    for (const Transform* t = &c.transform(); t && !onBody; t = t->parent())
        onBody = t->gameObject().GetComponent<Rigidbody>() != nullptr;
    if (!c.object_ && (c.isTrigger_ || !onBody)) {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setUserPointer(&c);
        c.object_->setUserIndex(kObjectCollider);
    }
}

void PhysicsWorld::BuildAhead(Rigidbody& rb) {
    if (!rb.body_) MakeBody(rb);
    size_t colliders = 0;
    std::vector<Transform*>& stack = scratchTransforms_;
    stack.assign(1, &rb.transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (auto& comp : t->gameObject().components())
            colliders += dynamic_cast<Collider*>(comp.get()) != nullptr;
        for (Transform* child : t->children()) stack.push_back(child);
    }
    rb.colliders_.reserve(colliders);
    rb.shapeColliders_.reserve(colliders);
}

void PhysicsWorld::MakeBody(Rigidbody& rb) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &impl_->empty);
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserPointer(&rb);
    rb.body_->setUserIndex(kObjectBody);
    rb.body_->setSleepingThresholds(0.1f, 0.1f);
    rb.body_->setFriction(0.6f);
}

void PhysicsWorld::Unregister(Collider& c, bool report) {
    if (c.world_ != this) return;
    if (report && !unloading_ && !c.isDestroying()) BuildAhead(c);
    if (report && !unloading_) {
        QueueExitsFor(c);
    } else {
        touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                       [&](const PairKey& k) { return k.a == &c || k.b == &c; }),
                        touching_.end());
    }
    if (c.attached_) DetachFromBody(c);
    RemoveStandalone(c);
    Collider* last = colliders_.back();
    colliders_[c.worldIndex_] = last;
    last->worldIndex_ = c.worldIndex_;
    colliders_.pop_back();
    if (c.inDirtyList_) {
        dirtyColliders_.erase(std::find(dirtyColliders_.begin(), dirtyColliders_.end(), &c));
        c.inDirtyList_ = false;
    }
    c.world_ = nullptr;
    c.standalone_ = false;
    c.dirty_ = true;
    if (report && !stepping_) DispatchEvents();
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.world_ == this) return;
    if (rb.world_) rb.world_->Unregister(rb, false);
    rb.world_ = this;
    rb.worldIndex_ = bodies_.size();
    bodies_.push_back(&rb);
    rb.colliders_.clear();
    rb.shapeColliders_.clear();
    MarkDirty(rb);
    // Colliders here and below may now ride on this body instead of being static.
    MarkSubtreeCollidersDirty(rb.transform());
}

void PhysicsWorld::Unregister(Rigidbody& rb, bool report) {
    if (rb.world_ != this) return;
    if (report && !unloading_ && !rb.isDestroying()) BuildAhead(rb);
    TakeOutOfWorld(rb);
    for (Collider* c : rb.colliders_) {
        c->attached_ = nullptr;
        c->childIndex_ = -1;
        MarkDirty(*c);  // static now, or onto a body further up
    }
    rb.colliders_.clear();
    rb.shapeColliders_.clear();
    if (rb.body_) rb.body_->setCollisionShape(&impl_->empty);
    rb.compound_.reset();
    Rigidbody* last = bodies_.back();
    bodies_[rb.worldIndex_] = last;
    last->worldIndex_ = rb.worldIndex_;
    bodies_.pop_back();
    if (rb.inDirtyList_) {
        dirtyBodies_.erase(std::find(dirtyBodies_.begin(), dirtyBodies_.end(), &rb));
        rb.inDirtyList_ = false;
    }
    rb.world_ = nullptr;
    rb.dirty_ = true;
    // Back in later at rest, unless a velocity is set before then.
    rb.resetVelocity_ = true;
    rb.hasPendingVelocity_ = rb.hasPendingAngularVelocity_ = false;
    rb.pendingDeltaV_ = rb.pendingDeltaW_ = rb.pendingForce_ = rb.pendingTorque_ = rb.pendingAngularAccel_ =
        Vector3(0);
    rb.hasPendingMove_ = rb.hasPendingTurn_ = false;
}

// ---- structure ----------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindAttachBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == this) return rb;
    return nullptr;
}

void PhysicsWorld::TakeOutOfWorld(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    btRigidBody* b = rb.body_.get();
    if (!rb.bulletKinematic_ && !rb.resetVelocity_) {
        // A rebuild must not stop a moving body.
        if (!rb.hasPendingVelocity_) {
            rb.pendingVelocity_ = ToGlm(b->getLinearVelocity());
            rb.hasPendingVelocity_ = true;
        }
        if (!rb.hasPendingAngularVelocity_) {
            rb.pendingAngularVelocity_ = ToGlm(b->getAngularVelocity());
            rb.hasPendingAngularVelocity_ = true;
        }
    }
    impl_->world.removeRigidBody(b);
    rb.inWorld_ = false;
}

void PhysicsWorld::DetachFromBody(Collider& c) {
    Rigidbody* rb = c.attached_;
    auto& list = rb->colliders_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    if (c.childIndex_ >= 0) {
        // Its shape is part of the body's: the body leaves the world until it is rebuilt.
        TakeOutOfWorld(*rb);
        rb->body_->setCollisionShape(&impl_->empty);
        for (Collider* other : rb->shapeColliders_) other->childIndex_ = -1;
        rb->shapeColliders_.clear();
        rb->compound_.reset();
        MarkDirty(*rb);
    }
    c.attached_ = nullptr;
    c.childIndex_ = -1;
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
    if (!c.objectInWorld_) return;
    impl_->world.removeCollisionObject(c.object_.get());
    c.objectInWorld_ = false;
}

void PhysicsWorld::PlaceStandalone(Collider& c) {
    if (!c.object_) {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setUserPointer(&c);
        c.object_->setUserIndex(kObjectCollider);
    }
    btCollisionObject* o = c.object_.get();
    o->setCollisionShape(c.shape_.get());
    int flags = c.attached_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    const Collider::ShapePose pose = c.WorldShapePose();
    o->setWorldTransform(ToBt(pose.position, pose.rotation));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    impl_->world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // A trigger riding on a body moves every step; a static one sleeps until its transform moves.
    o->forceActivationState(c.attached_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.objectInWorld_ = true;
}

void PhysicsWorld::ResolveCollider(Collider& c) {
    c.dirty_ = false;
    Transform& t = c.transform();
    Rigidbody* want = FindAttachBody(c);
    const Collider::ShapePose pose = c.WorldShapePose();
    const Vector3 scale = glm::abs(pose.scale);
    const bool needShape = c.shapeDirty_ || !c.shape_ || !NearlyEqual(scale, c.builtScale_, 1e-5f);
    const bool wantStandalone = !want || c.isTrigger_;

    if (c.attached_ && (c.attached_ != want || needShape || wantStandalone != (c.childIndex_ < 0)))
        DetachFromBody(c);
    // Flags, shape or pose may all change: a standalone object goes back in fresh.
    RemoveStandalone(c);
    if (needShape) {
        c.shape_ = c.CreateShape(scale);
        c.builtScale_ = scale;
        c.shapeDirty_ = false;
    }
    if (want && c.attached_ != want) {
        want->colliders_.push_back(&c);
        c.attached_ = want;
        if (!c.isTrigger_) MarkDirty(*want);
    }
    c.standalone_ = wantStandalone;
    if (wantStandalone) PlaceStandalone(c);
    c.chainHash_ = ChainHash(t);
    c.syncedVersion_ = t.version();
    c.layerSeen_ = c.gameObject().layer();
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    rb.dirty_ = false;
    rb.kindDirty_ = false;
    Transform& t = rb.transform();
    if (!rb.body_) MakeBody(rb);
    TakeOutOfWorld(rb);
    btRigidBody* b = rb.body_.get();

    // Shape: the non-trigger colliders riding on this body.
    for (Collider* c : rb.shapeColliders_) c->childIndex_ = -1;
    rb.shapeColliders_.clear();
    const Vector3 bodyPos = t.position();
    const Quaternion bodyRotInv = glm::inverse(t.rotation());
    for (Collider* c : rb.colliders_) {
        if (c->isTrigger_ || !c->shape_) continue;
        if (&c->transform() == &t) {
            c->localPosition_ = c->center_ * t.lossyScale();
            c->localRotation_ = quat::identity;
        } else {
            const Collider::ShapePose pose = c->WorldShapePose();
            c->localPosition_ = bodyRotInv * (pose.position - bodyPos);
            c->localRotation_ = glm::normalize(bodyRotInv * pose.rotation);
        }
        c->childIndex_ = static_cast<int>(rb.shapeColliders_.size());
        rb.shapeColliders_.push_back(c);
    }
    btCollisionShape* shape = &impl_->empty;
    rb.compound_.reset();
    const size_t n = rb.shapeColliders_.size();
    if (n == 1 && NearlyEqual(rb.shapeColliders_[0]->localPosition_, Vector3(0), 1e-6f) &&
        NearlyEqual(rb.shapeColliders_[0]->localRotation_, quat::identity, 1e-7f)) {
        shape = rb.shapeColliders_[0]->shape_.get();
    } else if (n > 0) {
        // Few children: a linear list beats an AABB tree and allocates less.
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(n));
        for (Collider* c : rb.shapeColliders_)
            compound->addChildShape(ToBt(c->localPosition_, c->localRotation_), c->shape_.get());
        shape = compound.get();
        rb.compound_ = std::move(compound);
    }
    b->setCollisionShape(shape);
    SetUpBody(rb, false);
}

void PhysicsWorld::SwitchKind(Rigidbody& rb) {
    rb.kindDirty_ = false;
    btRigidBody* b = rb.body_.get();
    if (!rb.bulletKinematic_ && !rb.resetVelocity_) {
        // As a rebuild does: a body going kinematic keeps nothing, one staying dynamic keeps moving.
        if (!rb.hasPendingVelocity_) {
            rb.pendingVelocity_ = ToGlm(b->getLinearVelocity());
            rb.hasPendingVelocity_ = true;
        }
        if (!rb.hasPendingAngularVelocity_) {
            rb.pendingAngularVelocity_ = ToGlm(b->getAngularVelocity());
            rb.hasPendingAngularVelocity_ = true;
        }
    }
    SetUpBody(rb, true);
    RefreshPairs(b);
}

void PhysicsWorld::SetUpBody(Rigidbody& rb, bool inWorld) {
    Transform& t = rb.transform();
    btRigidBody* b = rb.body_.get();
    btCollisionShape* shape = b->getCollisionShape();
    const size_t n = rb.shapeColliders_.size();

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
    rb.bulletKinematic_ = rb.isKinematic_;
    b->updateInertiaTensor();

    const uint32_t k = rb.constraints_;
    b->setLinearFactor(btVector3(k & FreezePositionX ? 0.f : 1.f, k & FreezePositionY ? 0.f : 1.f,
                                 k & FreezePositionZ ? 0.f : 1.f));
    b->setAngularFactor(btVector3(k & FreezeRotationX ? 0.f : 1.f, k & FreezeRotationY ? 0.f : 1.f,
                                  k & FreezeRotationZ ? 0.f : 1.f));
    rb.dampingDt_ = -1.f;
    b->setDamping(0, 0);

    // Sweep fast bodies: engage once a step moves further than the inner radius of the shape.
    if (rb.detection_ != CollisionDetectionMode::Discrete && !rb.isKinematic_ && n > 0) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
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
    b->setInterpolationWorldTransform(xf);
    b->clearForces();
    Vector3 v(0), w(0);
    if (!rb.isKinematic_) {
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

    if (rb.useGravity_)
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!inWorld) {
        impl_->world.addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else if (!b->isStaticOrKinematicObject() && !(b->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
        b->setGravity(impl_->world.getGravity());  // what adding it would have done
    }
    if (!rb.useGravity_) b->setGravity(btVector3(0, 0, 0));
    if (rb.isKinematic_) {
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b->forceActivationState(ACTIVE_TAG);
        b->setDeactivationTime(0);
        if (rb.pendingForce_ != Vector3(0)) b->applyCentralForce(ToBt(rb.pendingForce_));
        if (rb.pendingTorque_ != Vector3(0)) b->applyTorque(ToBt(rb.pendingTorque_));
    }
    rb.pendingForce_ = rb.pendingTorque_ = Vector3(0);
    rb.inWorld_ = true;
    rb.resetVelocity_ = false;
    rb.syncedVersion_ = t.version();
    rb.layerSeen_ = rb.gameObject().layer();
    for (Collider* c : rb.shapeColliders_) c->syncedVersion_ = c->transform().version();
}

void PhysicsWorld::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    // Colliders first: they decide which bodies need a new shape.
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider* c = dirtyColliders_[i];
        c->inDirtyList_ = false;
        if (c->world_ == this && c->dirty_) ResolveCollider(*c);
    }
    dirtyColliders_.clear();
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        Rigidbody* rb = dirtyBodies_[i];
        rb->inDirtyList_ = false;
        if (rb->world_ != this) continue;
        if (rb->dirty_)
            RebuildBody(*rb);
        else if (rb->kindDirty_)
            SwitchKind(*rb);
    }
    dirtyBodies_.clear();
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
    strayBodies_.clear();
    for (Collider* c : colliders_)
        if (&c->gameObject().scene() != scene_) strays_.push_back(c);
    for (Rigidbody* rb : bodies_)
        if (&rb->gameObject().scene() != scene_) strayBodies_.push_back(rb);
    if (strays_.empty() && strayBodies_.empty()) return;
    for (Rigidbody* rb : strayBodies_) Unregister(*rb, false);
    for (Collider* c : strays_) Unregister(*c, true);
    for (Rigidbody* rb : strayBodies_) rb->gameObject().scene().GetSystem<PhysicsWorld>().Register(*rb);
    for (Collider* c : strays_) c->gameObject().scene().GetSystem<PhysicsWorld>().Register(*c);
}

void PhysicsWorld::Step(float dt) {
    if (unloading_) return;
    if (stepping_ || dispatching_) {
        Log::Warning("Physics: a step was asked for while '" + scene_->name() +
                     "' was stepping or calling contact handlers; ignored");
        return;
    }
    if (!std::isfinite(dt) || dt < 0) {
        Log::Warning("Physics: step length " + std::to_string(dt) + " is not a usable time; ignored");
        return;
    }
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
    if (matrixVersion_ != Physics::matrixVersion()) {
        matrixVersion_ = Physics::matrixVersion();
        RefilterAll();
    }
    SyncBodies(dt);
    SyncColliders();
    Flush();
    world.stepSimulation(dt, 0, dt);
    WriteBack();
    CollectTouches();
    DiffTouches();
    stepping_ = false;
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

void PhysicsWorld::PrepareQuery() {
    Flush();
    impl_->world.RefreshStaleBox();
}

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
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_) continue;
        btRigidBody* b = rb->body_.get();
        Transform& t = rb->transform();
        if (const int layer = rb->gameObject().layer(); layer != rb->layerSeen_) {
            rb->layerSeen_ = layer;
            Refilter(b);
        }
        if (rb->hasPendingMove_ || rb->hasPendingTurn_) {
            if (rb->hasPendingMove_ && rb->hasPendingTurn_)
                t.SetPositionAndRotation(rb->movePosition_, rb->moveRotation_);
            else if (rb->hasPendingMove_)
                t.position(rb->movePosition_);
            else
                t.rotation(rb->moveRotation_);
            rb->hasPendingMove_ = rb->hasPendingTurn_ = false;
        }
        if (const uint64_t v = t.version(); v != rb->syncedVersion_) {
            rb->syncedVersion_ = v;
            const Vector3 p = t.position();
            const Quaternion q = t.rotation();
            if (!Finite(p) || !Finite(q)) {
                Log::Error("Rigidbody on '" + rb->gameObject().name() +
                           "': moved to a pose that is not finite; ignored");
            } else if (rb->bulletKinematic_) {
                b->setWorldTransform(ToBt(p, q));  // the step derives its velocity from the move
            } else {
                b->setWorldTransform(ToBt(p, q));  // a dynamic body moved by hand is teleported
                b->setInterpolationWorldTransform(b->getWorldTransform());
                b->activate(true);
            }
        }
        if (rb->bulletKinematic_ || dt <= 0) continue;
        if (rb->dampingDt_ != dt) {
            // Per-second drag as v *= 1 / (1 + drag * dt), in Bullet's (1 - d)^dt form.
            rb->dampingDt_ = dt;
            const float lin = 1.f - std::pow(1.f / (1.f + rb->drag_ * dt), 1.f / dt);
            const float ang = 1.f - std::pow(1.f / (1.f + rb->angularDrag_ * dt), 1.f / dt);
            b->setDamping(std::clamp(lin, 0.f, 1.f), std::clamp(ang, 0.f, 1.f));
        }
        if (rb->pendingAngularAccel_ != Vector3(0)) {
            b->setAngularVelocity(b->getAngularVelocity() +
                                  ToBt(rb->pendingAngularAccel_ * dt) * b->getAngularFactor());
            rb->pendingAngularAccel_ = Vector3(0);
            b->activate();
        }
        if (rb->sleepRequested_) {
            rb->sleepRequested_ = false;
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->forceActivationState(ISLAND_SLEEPING);
        }
        rb->preStepVelocity_ = ToGlm(b->getLinearVelocity());
        rb->awakeBeforeStep_ = b->isActive();
    }
}

void PhysicsWorld::SyncColliders() {
    btDiscreteDynamicsWorld& world = impl_->world;
    for (Collider* c : colliders_) {
        if (c->dirty_) continue;
        if (const int layer = c->gameObject().layer(); layer != c->layerSeen_) {
            c->layerSeen_ = layer;
            if (c->objectInWorld_) Refilter(c->object_.get());
        }
        Transform& t = c->transform();
        const uint64_t v = t.version();
        if (v == c->syncedVersion_) continue;
        c->syncedVersion_ = v;
        if (ChainHash(t) != c->chainHash_) {
            MarkDirty(*c);  // re-parented: it may belong to another body now
            continue;
        }
        const Collider::ShapePose pose = c->WorldShapePose();
        if (!NearlyEqual(glm::abs(pose.scale), c->builtScale_, 1e-5f)) {
            MarkDirty(*c);
            continue;
        }
        if (!Finite(pose.position) || !Finite(pose.rotation)) {
            Log::Error("Collider on '" + c->gameObject().name() +
                       "': moved to a pose that is not finite; ignored");
            continue;
        }
        if (c->standalone_) {
            if (!c->objectInWorld_) continue;
            btCollisionObject* o = c->object_.get();
            // A moved static collider: whatever sleeps where it was or where it goes must notice.
            if (!c->attached_) WakeAround(impl_->broadphase, o);
            o->setWorldTransform(ToBt(pose.position, pose.rotation));
            world.updateSingleAabb(o);
            if (!c->attached_) WakeAround(impl_->broadphase, o);
        } else if (c->childIndex_ >= 0 && c->attached_ && &c->transform() != &c->attached_->transform()) {
            // A child collider that moved relative to its body (an animated limb).
            Rigidbody& rb = *c->attached_;
            const Transform& bt = rb.transform();
            const Quaternion inv = glm::inverse(bt.rotation());
            const Vector3 lp = inv * (pose.position - bt.position());
            const Quaternion lr = glm::normalize(inv * pose.rotation);
            if (NearlyEqual(lp, c->localPosition_, 1e-5f) && NearlyEqual(lr, c->localRotation_, 1e-8f))
                continue;
            c->localPosition_ = lp;
            c->localRotation_ = lr;
            if (rb.compound_ && rb.inWorld_) {
                static_cast<btCompoundShape*>(rb.compound_.get())
                    ->updateChildTransform(c->childIndex_, ToBt(lp, lr));
                rb.body_->activate();
            } else {
                MarkDirty(rb);  // was a plain shape at the body's origin: it needs a compound now
            }
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_ || rb->bulletKinematic_) continue;
        btRigidBody* b = rb->body_.get();
        if (!rb->awakeBeforeStep_ && !b->isActive()) continue;  // asleep: nothing moved
        const btTransform& xf = b->getWorldTransform();
        const Vector3 p = ToGlm(xf.getOrigin());
        const Quaternion q = ToGlm(xf.getRotation());
        Transform& t = rb->transform();
        if (!Finite(p) || !Finite(q)) {
            Log::Error("Rigidbody on '" + rb->gameObject().name() +
                       "': the simulation produced a pose that is not finite; put back at rest");
            b->setWorldTransform(ToBt(t.position(), t.rotation()));
            b->setInterpolationWorldTransform(b->getWorldTransform());
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->clearForces();
            continue;
        }
        t.SetPositionAndRotation(p, q);
        rb->syncedVersion_ = t.version();
        // Shape children moved with the body, not on their own.
        for (Collider* c : rb->colliders_)
            if (!c->standalone_ && !c->dirty_) c->syncedVersion_ = c->transform().version();
    }
}

void PhysicsWorld::RefreshPairs(btCollisionObject* obj) {
    // What a fresh broadphase proxy would get, keeping the proxy (making one allocates): the pairs
    // the filter now turns down go, the ones it now lets through come.
    btBroadphaseProxy* proxy = obj->getBroadphaseHandle();
    if (!proxy) return;
    btOverlappingPairCache* cache = impl_->world.getPairCache();
    PairDropper dropper(proxy, cache);
    cache->processAllOverlappingPairs(&dropper, &impl_->dispatcher);
    PairOfferer offerer(proxy, cache);
    impl_->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, offerer);
}

void PhysicsWorld::Refilter(btCollisionObject* obj) {
    RefreshPairs(obj);
    // Pairs found anew need a side awake to be tested again.
    WakeAround(impl_->broadphase, obj);
}

void PhysicsWorld::RefilterAll() {
    btDiscreteDynamicsWorld& world = impl_->world;
    btCollisionObjectArray& objs = world.getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) world.refreshBroadphaseProxy(objs[i]);
    for (int i = 0; i < objs.size(); ++i)
        if (objs[i]->getUserIndex() == kObjectBody && !objs[i]->isStaticOrKinematicObject())
            objs[i]->activate();
}
