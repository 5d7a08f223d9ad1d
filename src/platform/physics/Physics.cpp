/*
 * Serves as the static front of the physics module: global settings on one side, scene queries on
 * the other. Settings live in one shared object, and changes to gravity or the layer matrix raise
 * a version number beside them. Queries go to the active scene's PhysicsWorld through activeWorld,
 * and report nothing found when there is no such scene. The RaycastHit and Collision accessors at
 * the end choose which object to name for what was hit.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

void Physics::gravity(const Vector3& g) {
    // One NaN or infinite component rejects the whole vector, and the version stays put with it.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        Log::Warning("Physics.gravity: not a finite vector; gravity stays as it was");
        return;
    }
    S().gravity = g;
    ++S().gravityVersion;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Checked before the shifts and array accesses below, which are only defined for 0 to 31.
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Log::Error("Physics.IgnoreLayerCollision: layers must be between 0 and 31 (got " +
                   std::to_string(layer1) + " and " + std::to_string(layer2) + ")");
        return;
    }
    uint32_t* ignore_ = S().ignore;
    const uint32_t before1 = ignore_[layer1], before2 = ignore_[layer2];
    if (ignore) {
        // The matrix is kept symmetric, so either layer's row gives the same answer. Ignoring 2
        // against 5 sets bit 5 (32) in row 2 and bit 2 (4) in row 5; a layer against itself sets
        // one bit twice.
        ignore_[layer1] |= 1u << layer2;
        ignore_[layer2] |= 1u << layer1;
    } else {
        ignore_[layer1] &= ~(1u << layer2);
        ignore_[layer2] &= ~(1u << layer1);
    }
    // A call that changes no bit leaves the version alone, so repeating a setting does not look
    // like a change.
    if (ignore_[layer1] != before1 || ignore_[layer2] != before2) ++S().matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !LayersCollide(layer1, layer2);
}

void Physics::ResetSettings() {
    // The versions move on, so every world takes the defaults in.
    const Settings before = S();
    // This assignment also resets both counters, hence the copy taken above: a matrix version of 7
    // continues as 8 instead of starting over at a number already used.
    S() = Settings{};
    S().matrixVersion = before.matrixVersion + 1;
    S().gravityVersion = before.gravityVersion + 1;
}

PhysicsWorld* Physics::activeWorld() {
    // Tested before Engine::Get, so a query made without an engine finds no world.
    if (!Engine::Exists()) return nullptr;
    Scene* s = Engine::Get().activeScene();
    return s ? &s->GetSystem<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    // Without a world the result is false and hit keeps what the caller had in it, so read it only
    // after true.
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // Forwards to the overload with a hit and drops the details, so both answer alike.
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    if (!w) {
        // Clears hits left from an earlier query, so the list agrees with the returned 0.
        hits.clear();
        return 0;
    }
    return w->RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    // Without a world the span is left untouched; only the returned count tells how many entries
    // hold results.
    return w ? w->RaycastNonAlloc(origin, direction, results, maxDistance, layerMask, triggers) : 0;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask,
                           QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    if (!w) {
        out.clear();
        return 0;
    }
    return w->OverlapSphere(center, radius, out, layerMask, triggers);
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                        std::vector<Collider*>& out, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    if (!w) {
        // As in OverlapSphere, a reused list must not keep colliders from an earlier query.
        out.clear();
        return 0;
    }
    return w->OverlapBox(center, halfExtents, orientation, out, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    // One buffer for the whole game: queries run on the main thread only.
    static std::vector<Collider*> scratch;
    // The colliders found are only counted; the static buffer keeps its capacity between calls,
    // which spares repeated allocation.
    return OverlapSphere(center, radius, scratch, layerMask, triggers) > 0;
}

Transform* RaycastHit::transform() const {
    // The body comes before the collider: a hit on a child collider of a moving object reports the
    // transform that carries the body, not the child's.
    if (Rigidbody* rb = rigidbody()) return &rb->transform();
    if (Collider* c = collider()) return &c->transform();
    return nullptr;
}

GameObject* Collision::gameObject() const {
    // Same order as RaycastHit::transform. Null is left for when neither reference resolves, so
    // handlers should check.
    if (Rigidbody* rb = rigidbody()) return &rb->gameObject();
    if (Collider* c = collider()) return &c->gameObject();
    return nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    // Goes through gameObject(), so the two accessors agree on which object was touched.
    return go ? &go->transform() : nullptr;
}
