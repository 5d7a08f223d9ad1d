#pragma once
// Inside of the nav module: the built Detour mesh and its query object. Game code sees NavMesh,
// NavCrowd and NavAgent only.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/vec3.hpp>

#include "platform/nav/NavMesh.h"

// Polygon flag every walkable polygon carries; the default filter accepts it.
inline constexpr unsigned short kNavWalkFlag = 1;

// How far an end of a path or a destination may lie from the surface and still be snapped onto it.
inline const glm::vec3 kNavSnapHalfExtents{4.0f, 3.0f, 4.0f};
// How far a character may stand from the surface when it is placed on it.
inline const glm::vec3 kNavPlaceHalfExtents{1.5f, 2.0f, 1.5f};

// Longest corridor, in polygons; a path across a room uses a few dozen.
inline constexpr int kNavMaxPathPolys = 256;

struct NavMeshData {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavBuildSettings settings;
    int polygonCount = 0;
    float buildMilliseconds = 0;

    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData();

    // Nearest polygon and point on it within the box; false when there is none.
    bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, dtPolyRef& ref,
                     glm::vec3& nearest) const;
};

// For a goal that cannot be reached from startRef: the path to the reachable point closest to it.
// Detour's own partial path stops wherever its search gave up, which may be well off that point.
// path holds maxPath polygons; false when no polygon is reachable at all.
bool NavClosestReachable(const dtNavMeshQuery& query, const dtQueryFilter& filter, dtPolyRef startRef,
                         const glm::vec3& startPos, const glm::vec3& goal, dtPolyRef* path, int& count,
                         int maxPath, glm::vec3& point);

inline const float* NavPtr(const glm::vec3& v) {
    return &v.x;
}
inline float* NavPtr(glm::vec3& v) {
    return &v.x;
}
inline glm::vec3 NavVec(const float* p) {
    return {p[0], p[1], p[2]};
}
