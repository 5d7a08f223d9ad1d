/*
 * Gives the physics tests a fixture with builders for floors, balls and boxes, and a component
 * that writes down the contact calls it gets. A test builds its objects, attaches a log to those
 * it watches, runs fixed steps and then reads the entries or their order. The log must be attached
 * before the contact happens, since it knows nothing of earlier calls.
 */
#pragma once
// A headless engine with a fresh physics setup, and builders for the usual room pieces.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTest.h"

// Records every contact call it receives, in order.
class ContactLog : public Component {
public:
    // Trigger calls fill in the two names only; the count, normal and velocity keep their zero
    // defaults.
    struct Entry {
        std::string what;
        std::string other;  // name of the other side's object
        int contacts = 0;
        Vector3 normal{0};
        Vector3 relativeVelocity{0};
    };
    std::vector<Entry> entries;
    // Optional hooks, run after the entry has been stored, so a hook that looks at the log already
    // finds the call it is handling.
    std::function<void(const Collision&)> onCollisionEnter;
    std::function<void(Collider&)> onTriggerEnter;

    void OnCollisionEnter(const Collision& c) override {
        Record("CollisionEnter", c);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override {
        entries.push_back({"TriggerEnter", other.gameObject().name()});
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        entries.push_back({"TriggerExit", other.gameObject().name()});
    }

    int Count(std::string_view what) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what;
        return n;
    }
    // Joins call and object name, as in "CollisionEnter:Ground", so a test can compare the whole
    // order at once.
    std::vector<std::string> Sequence() const {
        std::vector<std::string> s;
        for (auto& e : entries) s.push_back(e.what + ":" + e.other);
        return s;
    }

private:
    // Copies what it needs out of the collision, so entries stay readable later. The other object
    // may be gone, and with no contact points there is no first normal to read.
    void Record(const char* what, const Collision& c) {
        Entry e{what, c.gameObject() ? c.gameObject()->name() : "<gone>", c.contactCount()};
        if (c.contactCount() > 0) e.normal = c.GetContact(0).normal();
        e.relativeVelocity = c.relativeVelocity();
        entries.push_back(e);
    }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsWorld& world() { return scene->GetSystem<PhysicsWorld>(); }

    // A static box with its top face at y = top.
    GameObject& Ground(float top = 0, Vector3 size = {20, 1, 20}, std::string name = "Ground") {
        GameObject& g = GameObject::Create(std::move(name));
        // With top = 0 and a height of 1 the centre goes to y = -0.5, which puts the upper face at
        // 0.
        g.transform().position({0, top - size.y * 0.5f, 0});
        g.AddComponent<BoxCollider>().size(size);
        return g;
    }
    GameObject& Ball(Vector3 pos, float radius = 0.25f, std::string name = "Ball", float mass = 1) {
        GameObject& b = GameObject::Create(std::move(name));
        b.transform().position(pos);
        b.AddComponent<SphereCollider>().radius(radius);
        b.AddComponent<Rigidbody>().mass(mass);
        return b;
    }
    // Has no Rigidbody, so the box is static until the caller adds one.
    GameObject& Box(Vector3 pos, Vector3 size, std::string name) {
        GameObject& b = GameObject::Create(std::move(name));
        b.transform().position(pos);
        b.AddComponent<BoxCollider>().size(size);
        return b;
    }
    // The object must have a Rigidbody, as the pointer is not checked.
    static Rigidbody& Body(GameObject& go) { return *go.GetComponent<Rigidbody>(); }
    // Finds or adds, so repeated calls for one object share a single log.
    static ContactLog& Contacts(GameObject& go) {
        ContactLog* l = go.GetComponent<ContactLog>();
        return l ? *l : go.AddComponent<ContactLog>();
    }
    // Fixed steps of 0.02 s, one frame each.
    void Steps(int n) { Frames(n, 0.02f); }
};
