#pragma once
// The walkable surface of a scene, built once at load from the floor and the obstacles standing on
// it, and the queries characters need: nearest walkable point, paths and rays along the surface.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

// A box standing in the world: centre, half sizes along its own axes, turned about +y (degrees;
// +90 turns its forward (0,0,1) into (1,0,0)).
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    float yawDegrees = 0.0f;
};

// What the mesh is built from. Floor triangles and floor boxes are walkable where flat enough;
// obstacle boxes cut holes (desks, walls) including a margin of the agent radius.
struct NavMeshInput {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per floor triangle, either winding
    std::vector<NavBox> floorBoxes;      // their top faces are floor
    std::vector<NavBox> obstacles;
};

// Sized for people: a grown-up fits a 0.3 m radius, 1.6 m tall cylinder and steps over 0.3 m.
// A 0.1 m cell keeps narrow aisles between furniture open and a room builds in a few ms.
struct NavBuildSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.6f;
    float agentClimb = 0.3f;
    float maxSlopeDegrees = 45.0f;
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    float minRegionArea = 0.25f;  // m²; walkable islands smaller than this are dropped
};

enum class NavPathStatus {
    None,     // no path: empty mesh or an end too far from the surface
    Partial,  // the goal is unreachable; the path ends at the reachable point closest to it
    Complete,
};

struct NavPath {
    NavPathStatus status = NavPathStatus::None;
    std::vector<glm::vec3> corners;  // start, turning points, end
    bool found() const { return status != NavPathStatus::None; }
};

struct NavRaycastHit {
    bool blocked = false;   // the ray met the surface's edge before its end
    glm::vec3 position{0};  // where it stopped (the end when not blocked)
    glm::vec3 normal{0};    // edge normal when blocked
    float distance = 0;     // horizontal distance travelled
};

struct NavMeshData;

class NavMesh {
public:
    // An empty mesh: every query reports not found.
    NavMesh() = default;

    // Never throws; a failed build logs an error and returns an empty mesh.
    static NavMesh Build(const NavMeshInput& input, const NavBuildSettings& settings = {});

    bool empty() const { return !data_; }
    int polygonCount() const;
    float buildMilliseconds() const;
    const NavBuildSettings& settings() const;

    // Nearest point on the surface within maxDistance of point (straight-line distance).
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;

    // Both ends are moved to the nearest surface point first (up to a few metres away).
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to) const;
    // Same, filling a caller-owned buffer so repeated queries do not allocate.
    NavPathStatus FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

    // Walks a straight line over the surface from `from` (moved onto it) towards `to`, ignoring
    // height. Not found when `from` is off the surface.
    std::optional<NavRaycastHit> Raycast(const glm::vec3& from, const glm::vec3& to) const;

    // Shared with the crowds walking on this mesh so they keep it alive.
    const std::shared_ptr<NavMeshData>& data() const { return data_; }

private:
    std::shared_ptr<NavMeshData> data_;
};
