/*
 * Answers a point query through the active scene's navigation system, with the result reset before
 * anything can fail.
 */
#include "platform/nav/Navigation.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavigationSystem.h"

bool Navigation::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) {
    // Set first, so each early return leaves the queried point, an infinite distance and no hit.
    hit = {point, INFINITY, false};
    Scene* scene = Engine::Exists() ? Engine::Get().activeScene() : nullptr;
    if (!scene) {
        Log::Warning("Navigation: SamplePosition needs an active scene");
        return false;
    }
    // A scene that never had navigation has no system; asking must not create one.
    NavigationSystem* nav = scene->FindSystem<NavigationSystem>();
    if (!nav) return false;
    // This refreshes the surface first, so a query after a box change can pay for a rebuild.
    const auto found = nav->SamplePosition(point, maxDistance);
    if (!found) return false;
    hit = {*found, glm::distance(*found, point), true};
    return true;
}
