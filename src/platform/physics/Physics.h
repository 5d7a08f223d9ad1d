#pragma once
// Physics for the whole game: gravity, the layer collision matrix, and queries against the active
// scene's world. Each scene has its own world (PhysicsWorld); a scene made with local physics is
// stepped only by hand and never meets another scene's bodies.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/ProcessState.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

class Collider;
class PhysicsWorld;

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << Layers::IgnoreRaycast;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Every world follows it; default (0, -9.81, 0).
    static const Vector3& gravity() { return S().gravity; }
    static void gravity(const Vector3& g);

    // Whether queries see triggers when they ask with QueryTriggerInteraction::UseGlobal.
    static bool queriesHitTriggers() { return S().queriesHitTriggers; }
    static void queriesHitTriggers(bool on) { S().queriesHitTriggers = on; }

    // The layer collision matrix: bodies on two ignoring layers pass through each other and
    // never report contacts or trigger overlaps. For a body the layer of its own object decides
    // (its child colliders are one shape); a static collider or a trigger goes by its own object.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static bool LayersCollide(int layer1, int layer2) {
        if (static_cast<unsigned>(layer1) >= 32u || static_cast<unsigned>(layer2) >= 32u) return true;
        return (S().ignore[static_cast<size_t>(layer1)] & (1u << layer2)) == 0;
    }
    // Back to gravity (0, -9.81, 0), every layer pair colliding, triggers queried (tests).
    static void ResetSettings();

    // Queries against the active scene's world (nothing hits when there is no active scene).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // All hits along the ray, nearest first; `hits` is cleared and refilled (its capacity is reused).
    static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                          float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest results.size() hits, nearest first; returns how many were written.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere / box; `out` is cleared and refilled.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                             int layerMask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                          std::vector<Collider*>& out, int layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The active scene's world, created on first use; null without an active scene.
    static PhysicsWorld* activeWorld();

    // Bumped whenever the matrix changes, so worlds can refilter their pairs once.
    static uint32_t matrixVersion() { return S().matrixVersion; }
    static uint32_t gravityVersion() { return S().gravityVersion; }

private:
    struct Settings {
        Vector3 gravity{0, -9.81f, 0};
        bool queriesHitTriggers = true;
        uint32_t ignore[32] = {};
        uint32_t matrixVersion = 0;
        uint32_t gravityVersion = 0;
    };
    static Settings& S() { return ProcessState::Part<Settings>(); }
};
