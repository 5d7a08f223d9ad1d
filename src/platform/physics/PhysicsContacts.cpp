// Contacts: what touched during a step, what started and stopped touching, and the handler calls
// made after the step.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletBridge.h"

namespace {

// Points further apart than this are Bullet's look-ahead (kept for stable stacking or swept ahead
// of a fast body), not a touch.
constexpr float kContactOffset = 0.01f;

Vector3 VelocityOf(const Collider* c) {
    const Rigidbody* rb = c ? PhysicsAccess::Attached(*c) : nullptr;
    return rb ? rb->velocity() : Vector3(0);
}

}  // namespace

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) const {
    return PhysicsAccess::ColliderOf(obj, childIndex);
}

void PhysicsWorld::CollectTouches() {
    touches_.clear();
    order_.clear();
    btCollisionDispatcher& dispatcher = impl_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        const int points = man->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        if (o0->getUserIndex() == kObjectNone || o1->getUserIndex() == kObjectNone) continue;
        int last0 = -2, last1 = -2;
        Collider* c0 = nullptr;
        Collider* c1 = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = man->getContactPoint(p);
            if (pt.getDistance() > kContactOffset) continue;
            if (pt.m_index0 != last0 || pt.m_index1 != last1) {
                last0 = pt.m_index0;
                last1 = pt.m_index1;
                c0 = ColliderOf(o0, last0);
                c1 = ColliderOf(o1, last1);
            }
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1 < c0;
            const PairKey key{swap ? c1 : c0, swap ? c0 : c1, c0->isTrigger_ || c1->isTrigger_};
            // Points of one manifold nearly always belong to one pair: check the last one first.
            if (touches_.empty() || !(touches_.back().key == key)) {
                touches_.push_back(Touch{key, 0, {}, Vector3(0)});
                order_.push_back(static_cast<uint32_t>(touches_.size() - 1));
            }
            Touch& touch = touches_.back();
            // normalWorldOnB points from body 1 towards body 0.
            const Vector3 n = ToGlm(pt.m_normalWorldOnB);
            const Vector3 normalToA = swap ? -n : n;
            touch.impulse += normalToA * pt.getAppliedImpulse();
            if (touch.count < Collision::kMaxContacts) {
                const Vector3 point =
                    (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
                touch.points[touch.count++] = ContactData{point, normalToA, pt.getDistance()};
            }
        }
    }
    if (order_.size() < 2) return;
    // Sort indices, not the records: a record carries its contact points.
    std::sort(order_.begin(), order_.end(),
              [this](uint32_t x, uint32_t y) { return touches_[x].key < touches_[y].key; });
    // One pair may come from several manifolds (a compound against a compound): merge them.
    size_t w = 0;
    for (size_t r = 1; r < order_.size(); ++r) {
        Touch& into = touches_[order_[w]];
        const Touch& from = touches_[order_[r]];
        if (from.key == into.key) {
            into.impulse += from.impulse;
            for (uint8_t k = 0; k < from.count && into.count < Collision::kMaxContacts; ++k)
                into.points[into.count++] = from.points[k];
        } else {
            order_[++w] = order_[r];
        }
    }
    order_.resize(w + 1);
}

void PhysicsWorld::DiffTouches() {
    scratchKeys_.clear();
    size_t i = 0, j = 0;
    auto enter = [&](const Touch& t) {
        Event e{};
        e.enter = true;
        e.trigger = t.key.trigger;
        e.a = t.key.a;
        e.b = t.key.b;
        e.bodyA = PhysicsAccess::Attached(*t.key.a);
        e.bodyB = PhysicsAccess::Attached(*t.key.b);
        // Velocities from before the step: the solver has already stopped them by now.
        auto pre = [](const Collider* c) -> Vector3 {
            const ColliderRecord* r = PhysicsAccess::Record(*c);
            const BodyRecord* rb = r && r->registered ? r->attached : nullptr;
            if (!rb || !rb->inWorld) return Vector3(0);
            return rb->bulletKinematic ? ToGlm(rb->body->getLinearVelocity()) : rb->preStepVelocity;
        };
        e.relVelBA = pre(t.key.b) - pre(t.key.a);
        e.impulse = t.impulse;
        e.count = t.count;
        e.points = t.points;
        events_.push_back(e);
    };
    const size_t n = order_.size();
    while (i < n || j < touching_.size()) {
        const Touch* t = i < n ? &touches_[order_[i]] : nullptr;
        if (j == touching_.size() || (t && t->key < touching_[j])) {
            enter(*t);
            scratchKeys_.push_back(t->key);
            ++i;
        } else if (!t || touching_[j] < t->key) {
            QueueExit(touching_[j]);
            ++j;
        } else {
            scratchKeys_.push_back(t->key);
            ++i;
            ++j;
        }
    }
    touching_.swap(scratchKeys_);
}

void PhysicsWorld::QueueExit(const PairKey& k) {
    Event e{};
    e.enter = false;
    e.trigger = k.trigger;
    e.a = k.a;
    e.b = k.b;
    e.bodyA = PhysicsAccess::Attached(*k.a);
    e.bodyB = PhysicsAccess::Attached(*k.b);
    e.relVelBA = VelocityOf(k.b) - VelocityOf(k.a);
    events_.push_back(e);
}

void PhysicsWorld::QueueExitsFor(Collider& c) {
    size_t w = 0;
    for (size_t r = 0; r < touching_.size(); ++r) {
        const PairKey& k = touching_[r];
        if (k.a == &c || k.b == &c)
            QueueExit(k);
        else
            touching_[w++] = k;
    }
    touching_.resize(w);
}

void PhysicsWorld::DispatchEvents() {
    if (dispatching_ || events_.empty()) return;
    if (unloading_) {
        events_.clear();
        return;
    }
    dispatching_ = true;
    bool destroyed = false;
    destroyedFlag_ = &destroyed;
    // Handlers may queue more (a deactivated object's exits): they are handled in this same loop.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        if (!Deliver(e, true, destroyed)) {
            if (destroyed) return;  // a handler unloaded our scene; `this` is gone
            break;
        }
        if (!Deliver(e, false, destroyed)) {
            if (destroyed) return;
            break;
        }
    }
    events_.clear();
    destroyedFlag_ = nullptr;
    dispatching_ = false;
}

bool PhysicsWorld::Deliver(const Event& e, bool sideA, bool& destroyed) {
    const Ref<Collider>& selfRef = sideA ? e.a : e.b;
    const Ref<Collider>& otherRef = sideA ? e.b : e.a;
    Collider* self = selfRef.get();
    Collider* other = otherRef.get();
    // Nobody to tell, or nothing to tell about (a collider deleted without its teardown calls).
    if (!self || !other) return true;
    Rigidbody* selfBody = (sideA ? e.bodyA : e.bodyB).get();

    Collision collision;
    if (!e.trigger) {
        collision.collider_ = otherRef;
        collision.rigidbody_ = sideA ? e.bodyB : e.bodyA;
        collision.relativeVelocity_ = sideA ? e.relVelBA : -e.relVelBA;
        collision.impulse_ = sideA ? e.impulse : -e.impulse;
        collision.count_ = e.count;
        for (int k = 0; k < e.count; ++k) {
            const ContactData& d = e.points[static_cast<size_t>(k)];
            collision.contacts_[static_cast<size_t>(k)] =
                ContactPoint(d.point, sideA ? d.normal : -d.normal, d.separation, self, other);
        }
    }

    GameObject* receivers[2] = {&self->gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != receivers[0]) receivers[1] = &selfBody->gameObject();
    for (GameObject* go : receivers) {
        if (!go) continue;
        Ref<GameObject> goRef(go);
        // Inactive or dying objects hear nothing (a handler may just have deactivated or destroyed it).
        if (go->isDestroying() || !go->activeInHierarchy()) continue;
        for (size_t k = 0; k < go->components().size(); ++k) {
            Component* comp = go->components()[k].get();
            if (comp->isDestroying()) continue;
            if (e.trigger) {
                if (e.enter)
                    comp->OnTriggerEnter(*other);
                else
                    comp->OnTriggerExit(*other);
            } else {
                if (e.enter)
                    comp->OnCollisionEnter(collision);
                else
                    comp->OnCollisionExit(collision);
            }
            if (destroyed || unloading_) return false;
            if (!goRef || go->isDestroying() || !go->activeInHierarchy()) break;
            if (!otherRef) return true;  // the other side is gone: nothing more to hand over
        }
    }
    return true;
}
