/*
 * Builds small navigation meshes directly from boxes and triangles, with no engine or scene, and
 * checks what point, path and ray queries return on them. Most tests run a table of cases, and
 * each case builds or queries a mesh and compares the answer with positions worked out from the
 * obstacle's size and the agent radius. Tolerances of a few centimetres absorb the coarseness of
 * the built surface. Tests that expect a complaint from the build capture the log around it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "nav/NavTestRoom.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"

using namespace navtest;

namespace {

// Expected edges below are derived from this radius, so they hold only for meshes built with the
// default settings.
const float kRadius = NavBuildSettings{}.agentRadius;

// The smallest clearance between the path (sampled finely along each segment) and the box.
float Clearance(const std::vector<glm::vec3>& corners, const NavBox& box) {
    // With fewer than two corners the loop never runs and the result stays infinite, which would
    // pass any minimum check, so callers must first make sure the path has segments.
    float least = INFINITY;
    // Each segment gets 51 samples, both ends included. A 6 m segment is tested every 12 cm, so a
    // closest point between samples can be missed by a little.
    for (size_t i = 1; i < corners.size(); ++i)
        for (int k = 0; k <= 50; ++k)
            least =
                std::min(least, DistanceToFootprint(box, glm::mix(corners[i - 1], corners[i], k / 50.0f)));
    return least;
}

}  // namespace

TEST(NavMeshTest, SamplePositionFindsTheNearestWalkablePoint) {
    const NavBox desk = Desk(-2, 0);
    const NavMesh mesh = BuildRoom({desk});
    ASSERT_FALSE(mesh.empty());
    EXPECT_GT(mesh.polygonCount(), 0);

    struct Case {
        const char* name;
        glm::vec3 point;
        float maxDistance;
        bool found;
    };
    const Case cases[] = {
        {"open floor", {2, 0, 1}, 0.1f, true},
        {"above the floor", {2, 0.8f, 1}, 1.0f, true},
        {"desk centre, wide search", {-2, 0, 0}, 1.5f, true},
        // The desk is 0.8 m deep plus the radius margin: nothing within 0.3 m of its centre.
        {"desk centre, short search", {-2, 0, 0}, 0.3f, false},
        {"just outside the room", {kHalfX + 0.3f, 0, 0}, 1.0f, true},
        {"far outside", {30, 0, 0}, 2.0f, false},
        {"negative distance", {2, 0, 1}, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = mesh.SamplePosition(c.point, c.maxDistance);
        // A wrong result ends the whole test here, because the checks below read through the
        // optional. Cases that rightly find nothing skip them.
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_LE(glm::distance(*hit, c.point), c.maxDistance + 1e-4f);
        EXPECT_NEAR(hit->y, 0.0f, 0.06f);
        EXPECT_FALSE(InsideFootprint(desk, *hit, kRadius - 0.05f));
        // For the point 0.3 m outside the room, the nearest surface lies a radius inside the wall
        // line, so the hit has to move by 0.3 m plus the radius.
        EXPECT_LE(std::abs(hit->x), kHalfX - kRadius + 0.05f);
    }
    // On open floor the point comes back where it was, dropped onto the surface.
    const auto open = mesh.SamplePosition({2, 0.8f, 1}, 1.0f);
    ASSERT_TRUE(open);
    EXPECT_NEAR(open->x, 2.0f, 1e-3f);
    EXPECT_NEAR(open->z, 1.0f, 1e-3f);
}

TEST(NavMeshTest, PathsGoAroundObstaclesWithoutCrossingThem) {
    struct Case {
        const char* name;
        NavBox obstacle;
        glm::vec3 from, to;
    };
    const Case cases[] = {
        {"wall across the room", Wall(), {-3, 0, 0}, {3, 0, 0}},
        {"desk in the way", Desk(0, 0, 1.0f, 0.6f), {-3, 0, 0.1f}, {3, 0, -0.1f}},
        {"turned desk in the way", Desk(0, 0, 1.5f, 0.3f, 45), {-2, 0, -2}, {2, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavMesh mesh = BuildRoom({c.obstacle});
        const NavPath path = mesh.FindPath(c.from, c.to);
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        // Two corners are just start and goal; a third means at least one bend. This also guards
        // the front, back and clearance checks below.
        ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the obstacle";
        EXPECT_LT(FlatDistance(path.corners.front(), c.from), 1e-3f);
        EXPECT_LT(FlatDistance(path.corners.back(), c.to), 1e-3f);
        for (const glm::vec3& corner : path.corners) EXPECT_FALSE(InsideFootprint(c.obstacle, corner));
        // The agent's body must clear the obstacle too: the whole line keeps a radius off, less
        // what the mesh's cell size and outline simplification take.
        EXPECT_GE(Clearance(path.corners, c.obstacle), kRadius - 0.1f);
    }
}

TEST(NavMeshTest, UnreachableGoalGivesPartialPathToTheClosestPoint) {
    const NavMesh mesh = BuildRoom(Pen());
    // The pen's inside is a walkable island of its own.
    ASSERT_TRUE(mesh.SamplePosition({kPenX, 0, kPenZ}, 0.1f));
    const NavPath path = mesh.FindPath({-3, 0, 0}, {kPenX, 0, kPenZ});
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    // The larger of the two axis offsets measures distance from a square, so exceeding 1.1 m plus
    // the radius on either axis is enough to be outside the pen.
    const glm::vec3 end = path.corners.back();
    // Ends outside the pen, against its wall, not inside it.
    EXPECT_GT(std::max(std::abs(end.x - kPenX), std::abs(end.z - kPenZ)), 1.1f + kRadius - 0.05f);
    // Without this upper limit, a path that gave up far from the pen would pass the check above.
    EXPECT_LT(FlatDistance(end, {kPenX, 0, kPenZ}), 2.2f);
}

TEST(NavMeshTest, RaycastStopsAtTheEdgeOfTheSurface) {
    const NavMesh mesh = BuildRoom({Wall()});
    // At z = 3.5 the ray passes beyond the end of the wall and runs its full length, from x = -3
    // to x = 3.
    const auto clear = mesh.Raycast({-3, 0, 3.5f}, {3, 0, 3.5f});
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->blocked);
    EXPECT_NEAR(clear->distance, 6.0f, 1e-3f);

    const auto blocked = mesh.Raycast({-3, 0, 0}, {3, 0, 0});
    ASSERT_TRUE(blocked);
    EXPECT_TRUE(blocked->blocked);
    // The wall's face is at x = -0.1; the surface ends a radius before it.
    EXPECT_NEAR(blocked->position.x, -0.1f - kRadius, 0.12f);
    // The normal points back against the ray, which travels towards +x.
    EXPECT_LT(blocked->normal.x, -0.9f);

    // An empty result means the ray had no starting point on the surface, which differs from a ray
    // that started and was blocked.
    EXPECT_FALSE(mesh.Raycast({30, 0, 0}, {31, 0, 0})) << "a ray starting off the surface finds nothing";
}

TEST(NavMeshTest, BoxesBlockTheFloorBelowOnlyWithinHeadHeight) {
    struct Case {
        const char* name;
        float bottom;
        bool walkableBelow;
    };
    // A shelf at 1.0 m leaves no room to stand; one at 2.0 m is overhead.
    const Case cases[] = {{"low shelf", 1.0f, false}, {"overhead beam", 2.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box has a half height of 0.1, so its centre goes 0.1 above the wanted underside: a
        // bottom of 1.0 gives a box from 1.0 to 1.2.
        const NavMesh mesh = BuildRoom({{{0, c.bottom + 0.1f, 0}, {1.0f, 0.1f, 1.0f}, 0}});
        // The 0.2 m search is shorter than the box's 1 m half width, so floor beside the box
        // cannot be mistaken for floor below it.
        EXPECT_EQ(mesh.SamplePosition({0, 0, 0}, 0.2f).has_value(), c.walkableBelow);
    }
}

TEST(NavMeshTest, FloorTrianglesWorkInEitherWindingAndBadOnesAreSkipped) {
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        NavMeshInput input;
        input.vertices = {
            {-kHalfX, 0, -kHalfZ}, {kHalfX, 0, -kHalfZ}, {kHalfX, 0, kHalfZ}, {-kHalfX, 0, kHalfZ}};
        // By the cross product, 0, 1, 2 faces down and 0, 2, 1 faces up; both must give a floor.
        input.indices = clockwise ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                                  : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
        input.indices.insert(input.indices.end(), {0, 1, 99});  // refers past the vertex list
        LogCapture log;
        const NavMesh mesh = NavMesh::Build(input);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "skipped 1 floor triangles"));
        ASSERT_FALSE(mesh.empty());
        EXPECT_TRUE(mesh.SamplePosition({1, 0, 1}, 0.1f));
        // The route crosses the diagonal from vertex 0 to vertex 2, so it is complete only if the
        // two triangles are joined.
        EXPECT_EQ(mesh.FindPath({-4, 0, -3}, {4, 0, 3}).status, NavPathStatus::Complete);
    }
}

TEST(NavMeshTest, NoWalkableGeometryGivesAnEmptyMeshThatFindsNothing) {
    struct Case {
        const char* name;
        NavMeshInput input;
        const char* logged;
    };
    NavMeshInput wallOnly;
    wallOnly.obstacles.push_back(Wall());
    NavMeshInput covered;
    covered.floorBoxes.push_back(FloorBox());
    // Stands from y = 0 to 1 and reaches 1 m past the floor on each side. The expected error also
    // shows that an obstacle's top does not count as floor.
    covered.obstacles.push_back({{0, 0.5f, 0}, {kHalfX + 1, 0.5f, kHalfZ + 1}, 0});
    NavMeshInput steep;  // a ramp at 60 degrees is a wall, not a floor
    // The ramp rises 1.732 over a run of 1, the tangent of 60 degrees. Its indices are all valid,
    // so slope alone rules it out.
    steep.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1.732f, 1}, {0, 1.732f, 1}};
    steep.indices = {0, 1, 2, 0, 2, 3};
    const Case cases[] = {
        {"nothing at all", NavMeshInput{}, "no walkable geometry"},
        {"obstacles only", wallOnly, "no walkable geometry"},
        {"floor fully covered", covered, "no walkable area"},
        {"too steep", steep, "no walkable geometry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const NavMesh mesh = NavMesh::Build(c.input);
        EXPECT_TRUE(mesh.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        // A 100 m reach rules out distance as the reason for finding nothing.
        EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 100.0f));
        const NavPath path = mesh.FindPath({-1, 0, 0}, {1, 0, 0});
        EXPECT_EQ(path.status, NavPathStatus::None);
        EXPECT_TRUE(path.corners.empty());
        EXPECT_FALSE(mesh.Raycast({-1, 0, 0}, {1, 0, 0}));
    }
}
