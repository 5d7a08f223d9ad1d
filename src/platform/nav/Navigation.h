#pragma once
// Navigation queries on the active scene's surface, for game code that has no agent at hand.
#include "platform/core/MathTypes.h"

struct NavMeshHit {
    Vector3 position{0, 0, 0};  // the surface point; the queried point when nothing was found
    float distance = 0;         // from the queried point; infinite when nothing was found
    bool hit = false;
};

class Navigation {
public:
    // Nearest surface point within maxDistance of point. False when there is none, no active scene or
    // no surface in it.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
};
