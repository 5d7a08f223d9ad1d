/*
 * Answers point, path and ray queries on the walkable surface by first snapping the caller's
 * points onto a polygon with Detour and then searching from that polygon. An empty mesh has a null
 * data_, which the queries turn into "not found" before touching Detour. A path search yields a
 * chain of polygons that is pulled tight into corners; when the chain does not end in the goal's
 * polygon, a flood from the start picks a new end first. Searches keep their state in the query
 * object they are given, so one must finish before the next begins on it.
 */
#include "platform/nav/NavMesh.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshData.h"

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool NavMeshData::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, dtPolyRef& ref,
                              glm::vec3& nearest) const {
    ref = 0;
    float pt[3] = {point.x, point.y, point.z};
    // Detour reports success even when the box holds no polygon and then leaves ref at 0, so both
    // are tested. On failure nearest is not written.
    if (dtStatusFailed(query->findNearestPoly(NavPtr(point), NavPtr(halfExtents), &filter, &ref, pt)) || !ref)
        return false;
    nearest = NavVec(pt);
    return true;
}

bool NavClosestReachable(const dtNavMeshQuery& query, const dtQueryFilter& filter, dtPolyRef startRef,
                         const glm::vec3& startPos, const glm::vec3& goalIn, dtPolyRef* path, int& count,
                         int maxPath, glm::vec3& point) {
    // FindPath passes its end as both goal and point, and the loop below writes point while still
    // measuring against the goal.
    const glm::vec3 goal = goalIn;  // point may be the same variable
    count = 0;
    // A flood over everything connected to the start; the path buffer holds the visited polygons.
    int visited = 0;
    // If more than maxPath polygons are connected, Detour still succeeds and returns those
    // cheapest to reach, so the choice is made among them.
    if (dtStatusFailed(query.findPolysAroundCircle(startRef, NavPtr(startPos), 1e5f, &filter, path, nullptr,
                                                   nullptr, &visited, maxPath)) ||
        visited == 0)
        return false;
    dtPolyRef best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; i < visited; ++i) {
        float closest[3];
        if (dtStatusFailed(query.closestPointOnPoly(path[i], NavPtr(goal), closest, nullptr))) continue;
        const float d = glm::distance(NavVec(closest), goal);
        if (d < bestDistance) {
            bestDistance = d;
            best = path[i];
            point = NavVec(closest);
        }
    }
    // Walks back through the nodes the flood left in the query, so no other search may come in
    // between. The visited list in path is overwritten here with the route to best.
    return best && dtStatusSucceed(query.getPathFromDijkstraSearch(best, path, &count, maxPath)) && count > 0;
}

int NavMesh::polygonCount() const {
    return data_ ? data_->polygonCount : 0;
}

float NavMesh::buildMilliseconds() const {
    return data_ ? data_->buildMilliseconds : 0.0f;
}

// Returns a reference, so an empty mesh needs a static object that outlives the call.
const NavBuildSettings& NavMesh::settings() const {
    static const NavBuildSettings defaults;
    return data_ ? data_->settings : defaults;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) const {
    if (!data_) return std::nullopt;
    // Written as !(maxDistance >= 0) so that NaN is refused along with negative values.
    if (!Finite(point) || !(maxDistance >= 0) || !std::isfinite(maxDistance)) {
        Log::Warning("NavMesh: SamplePosition needs a finite point and a non-negative finite distance");
        return std::nullopt;
    }
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    // The box encloses the whole sphere, but its corners reach further: with maxDistance 1, a hit
    // 0.8 off in both x and z is 1.13 away and is refused below.
    if (!data_->FindNearest(point, glm::vec3(maxDistance), ref, nearest)) return std::nullopt;
    // The query searches a box; the promise is a sphere.
    if (glm::distance(nearest, point) > maxDistance) return std::nullopt;
    return nearest;
}

NavPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path;
    path.status = FindPath(from, to, path.corners);
    return path;
}

NavPathStatus NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to,
                                std::vector<glm::vec3>& corners) const {
    // Cleared before the first early return, so a result of None comes with no corners; the
    // capacity stays for reuse.
    corners.clear();
    if (!data_) return NavPathStatus::None;
    if (!Finite(from) || !Finite(to)) {
        Log::Warning("NavMesh: FindPath needs finite end points");
        return NavPathStatus::None;
    }
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!data_->FindNearest(from, kNavSnapHalfExtents, startRef, start) ||
        !data_->FindNearest(to, kNavSnapHalfExtents, endRef, end))
        return NavPathStatus::None;

    std::array<dtPolyRef, kNavMaxPathPolys> polys;
    int npolys = 0;
    const dtStatus status = data_->query->findPath(startRef, endRef, NavPtr(start), NavPtr(end),
                                                   &data_->filter, polys.data(), &npolys, kNavMaxPathPolys);
    if (dtStatusFailed(status) || npolys == 0) return NavPathStatus::None;
    // Detour also counts a search that stopped short of the goal, or overflowed the buffer, as a
    // success, so the last polygon tells. In that case polys, npolys and end are all replaced
    // before the corners are made.
    const bool partial = polys[static_cast<size_t>(npolys - 1)] != endRef;
    if (partial && !NavClosestReachable(*data_->query, data_->filter, startRef, start, end, polys.data(),
                                        npolys, kNavMaxPathPolys, end))
        return NavPathStatus::None;

    std::array<float, kNavMaxPathPolys * 3> straight;
    std::array<unsigned char, kNavMaxPathPolys> flags;
    std::array<dtPolyRef, kNavMaxPathPolys> refs;
    int ncorners = 0;
    if (dtStatusFailed(data_->query->findStraightPath(NavPtr(start), NavPtr(end), polys.data(), npolys,
                                                      straight.data(), flags.data(), refs.data(), &ncorners,
                                                      kNavMaxPathPolys)) ||
        ncorners == 0)
        return NavPathStatus::None;
    corners.reserve(static_cast<size_t>(ncorners));
    // Corners are packed as x, y, z, so corner 2 starts at float 6.
    for (int i = 0; i < ncorners; ++i) corners.push_back(NavVec(&straight[static_cast<size_t>(i) * 3]));
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

std::optional<NavRaycastHit> NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
    if (!data_) return std::nullopt;
    if (!Finite(from) || !Finite(to)) {
        Log::Warning("NavMesh: Raycast needs finite end points");
        return std::nullopt;
    }
    dtPolyRef startRef = 0;
    glm::vec3 start;
    // Only the start is snapped; the ray heads for the raw end point, which may lie off the
    // surface.
    if (!data_->FindNearest(from, kNavPlaceHalfExtents, startRef, start)) return std::nullopt;

    float t = 0;
    glm::vec3 normal(0);
    std::array<dtPolyRef, kNavMaxPathPolys> visited;
    int nvisited = 0;
    if (dtStatusFailed(data_->query->raycast(startRef, NavPtr(start), NavPtr(to), &data_->filter, &t,
                                             NavPtr(normal), visited.data(), &nvisited, kNavMaxPathPolys)))
        return std::nullopt;

    NavRaycastHit hit;
    hit.blocked = t <= 1.0f;  // FLT_MAX when the ray reached its end
    // t is the share of the way from the snapped start: from x = 0 to x = 4 with t = 0.25, the ray
    // stops at x = 1.
    hit.position = hit.blocked ? start + (to - start) * t : to;
    hit.normal = hit.blocked ? normal : glm::vec3(0);
    // The last polygon crossed is the one under the stopping point, so its height is asked for. If
    // that lookup fails, position keeps the height it got from the straight line.
    const dtPolyRef last = nvisited > 0 ? visited[static_cast<size_t>(nvisited - 1)] : startRef;
    float h = start.y;
    if (dtStatusSucceed(data_->query->getPolyHeight(last, NavPtr(hit.position), &h))) hit.position.y = h;
    hit.distance = glm::length(glm::vec2(hit.position.x - start.x, hit.position.z - start.z));
    return hit;
}
