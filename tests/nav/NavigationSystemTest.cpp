/*
 * Exercises the scene-facing navigation layer, from box components on game objects to the point
 * queries that read the built surface. Tests place, turn, scale, disable or destroy
 * NavMeshSurfaceBox and NavMeshObstacle objects, then probe single points to see whether floor is
 * open there. A change leaves the surface stale, and the rebuild comes with the next query or
 * frame, so the order of probes, frames and buildCount readings matters throughout. Bad input is
 * checked through the captured log as well as through the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "nav/NavSceneTest.h"
#include "platform/core/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/Navigation.h"

using namespace navtest;

namespace {

// Walkable goes through the system's own query, so it also carries out a pending rebuild. A test
// that reads buildCount must therefore mind whether a Walkable call came before it.
class NavigationSystemTest : public NavSceneTest {
protected:
    // Whether point is on the surface (within 5 cm of it).
    bool Walkable(const Vector3& point) { return nav().SamplePosition(point, 0.05f).has_value(); }
};

// Forty boxes on a floor, placed by a scene builder the way the game's scenes are.
void BuildFortyBoxRoom(Scene&) {
    // The surface box is centred 0.05 m below the object and is 0.1 m thick, which puts its top at
    // y = 0, the height the chairs stand on and the probes use.
    GameObject& floor = GameObject::Create("Floor");
    auto& surface = floor.AddComponent<NavMeshSurfaceBox>();
    surface.center({0, -0.05f, 0});
    surface.size({2 * kHalfX, 0.1f, 2 * kHalfZ});
    int n = 0;
    // Chairs are numbered along x first, so chair i stands in row i / 8 and column i % 8. Chair 8
    // is thus at (-4.2, -1.6) and chair 39 at (4.2, 3.2). The tests pick their probe points from
    // these positions.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col) {
            GameObject& go = GameObject::Create("Chair " + std::to_string(n++));
            go.transform().position({-4.2f + 1.2f * col, 0, -3.2f + 1.6f * row});
            auto& box = go.AddComponent<NavMeshObstacle>();
            box.center({0, 0.25f, 0});
            box.size({0.4f, 0.5f, 0.4f});
        }
}

}  // namespace

TEST_F(NavigationSystemTest, SceneBoxesBuildOneSurfaceWhenFirstNeededAndEachChangeOneMore) {
    engine->RegisterScene("Forty", BuildFortyBoxRoom);
    scene = engine->LoadSceneNow("Forty");
    ASSERT_NE(scene, nullptr);
    // This has to be read before any frame or query, since either would bring the first build
    // about.
    EXPECT_EQ(nav().buildCount(), 0) << "nothing is built while the scene is being put together";
    Frames(1);
    EXPECT_EQ(nav().buildCount(), 1);
    ASSERT_FALSE(nav().mesh().empty());
    Frames(10);
    EXPECT_EQ(nav().buildCount(), 1) << "an unchanged scene is never rebuilt";
    // Every chair cut its hole; the floor between them is open.
    EXPECT_FALSE(Walkable({-4.2f, 0, -3.2f}));
    EXPECT_FALSE(Walkable({4.2f, 0, 3.2f}));
    // This point lies midway between chairs 0, 1, 8 and 9, the spot farthest from all four.
    EXPECT_TRUE(Walkable({-3.6f, 0, -2.4f}));

    auto box = [&](int i) -> GameObject& { return *scene->Find("Chair " + std::to_string(i)); };
    struct Case {
        const char* name;
        std::function<void()> change;
        Vector3 probe;
        bool walkableAfter;
    };
    // The cases run in order on the same scene and their changes pile up. Each one alters chairs
    // that no earlier case touched, and its probe must read the opposite of walkableAfter until
    // its change is made.
    const Case cases[] = {
        {"moved",
         [&] {
             box(0).transform().position({-3.6f, 0, -2.4f});
         },
         {-3.6f, 0, -2.4f},
         false},
        {"obstacle disabled",
         [&] { box(1).GetComponent<NavMeshObstacle>()->enabled(false); },
         {-3.0f, 0, -3.2f},
         true},
        {"object deactivated", [&] { box(2).SetActive(false); }, {-1.8f, 0, -3.2f}, true},
        {"carving off",
         [&] { box(3).GetComponent<NavMeshObstacle>()->carve(false); },
         {-0.6f, 0, -3.2f},
         true},
        {"grown",
         [&] {
             // Chair 4 stands at z = -3.2, so a depth of 1.4 m brings its edge to z = -2.5. The
             // probe at -2.4 is 0.1 m beyond that and is closed by the agents' radius added round
             // the box.
             box(4).GetComponent<NavMeshObstacle>()->size({0.4f, 0.5f, 1.4f});
         },
         {0.6f, 0, -2.4f},
         false},
        {"several at once",
         [&] {
             // Three chairs change in three different ways before anything asks for the surface,
             // and the loop below still allows a single rebuild for them all.
             box(5).transform().position({1.8f, 0, -2.4f});
             box(6).GetComponent<NavMeshObstacle>()->center({0, 0.25f, 0.8f});
             box(7).GetComponent<NavMeshObstacle>()->enabled(false);
         },
         {4.2f, 0, -3.2f},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = nav().buildCount();
        // Checking the opposite state first proves that the change makes the difference. The
        // surface is up to date here, so this query must not add a build, which the count after
        // the change confirms.
        EXPECT_EQ(Walkable(c.probe), !c.walkableAfter);
        c.change();
        EXPECT_EQ(nav().buildCount(), before) << "changes only mark the surface for a rebuild";
        // No frame has run since the change, so the query itself has to bring the surface up to
        // date. The frames that follow must then find nothing left to do, leaving the count
        // exactly one higher.
        EXPECT_EQ(Walkable(c.probe), c.walkableAfter);
        Frames(3);
        EXPECT_EQ(nav().buildCount(), before + 1);
    }
    EXPECT_TRUE(Walkable({-4.2f, 0, -3.2f})) << "the moved chair's old spot is open";

    // A destroyed box leaves with its object at the end of the frame.
    Destroy(box(8));
    // Destroy takes effect at the end of the frame, so until then the chair still blocks its spot.
    EXPECT_FALSE(Walkable({-4.2f, 0, -1.6f}));
    Frames(1);
    EXPECT_TRUE(Walkable({-4.2f, 0, -1.6f}));
}

TEST_F(NavigationSystemTest, BoxesArePlacedByTheirObjectsWorldPose) {
    AddFloor();
    // A 3 x 0.4 m bench under a parent turned 30 degrees and scaled up two-fold, its centre offset
    // along the parent's forward.
    GameObject& parent = GameObject::Create("Rig");
    parent.transform().position({1, 0, 0});
    parent.transform().eulerAngles({0, 30, 0});
    parent.transform().localScale({2, 1, 2});
    GameObject& bench = GameObject::Create("Bench", &parent.transform());
    auto& box = bench.AddComponent<NavMeshObstacle>();
    // The parent's scale applies to the offset as well as the size: 0.5 m forward becomes 1 m,
    // which puts the centre at about (1.5, 0.87) in x and z.
    box.center({0, 0.3f, 0.5f});
    box.size({3, 0.6f, 0.4f});

    // In the world: 6 m long along the turned right axis, 0.8 m across, plus the agents' radius.
    const float yaw = glm::radians(30.0f);
    // A positive turn about y swings the right axis towards -z, hence the minus sign in along.
    const Vector3 along{std::cos(yaw), 0, -std::sin(yaw)}, across{std::sin(yaw), 0, std::cos(yaw)};
    const Vector3 centre = Vector3(1, 0, 0) + 1.0f * across;
    struct Case {
        const char* name;
        Vector3 point;
        bool walkable;
    };
    // The bench reaches 3 m either way along its length and 0.4 m across. Points 2.5 m along are
    // therefore inside, while 3.5 m along and 1 m across are clear of it even with the agents'
    // radius. The mirrored point would be covered if the turn were applied with the wrong sign,
    // and the parent's own spot if the offset were dropped.
    const Case cases[] = {
        {"centre", centre, false},
        {"towards one end", centre + 2.5f * along, false},
        {"towards the other end", centre - 2.5f * along, false},
        {"past the end", centre + 3.5f * along, true},
        {"beside it", centre + 1.0f * across, true},
        {"where the parent stands", {1, 0, 0}, true},
        {"along the mirrored turn", centre + 2.5f * Vector3(along.x, 0, -along.z), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walkable(c.point), c.walkable);
    }
    const auto onFloor = nav().SamplePosition({-3, 2, 0}, 3);
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->y, 0.0f, 0.06f) << "the floor's top is where its box's centre and size put it";
}

TEST_F(NavigationSystemTest, TiltedSurfaceIsWalkedOnItsSlopeUnlessTooSteep) {
    // A 4 m plank tipped about z, its middle at (0, 1, 0), and nothing else.
    const float tilt = 20.0f;
    GameObject& plank = GameObject::Create("Ramp");
    plank.transform().position({0, 1, 0});
    plank.transform().eulerAngles({0, 0, tilt});
    auto& surface = plank.AddComponent<NavMeshSurfaceBox>();
    surface.size({4, 0.1f, 2});

    const float rise = std::tan(glm::radians(tilt));
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        SCOPED_TRACE(x);
        const auto p = nav().SamplePosition({x, 3, 0}, 3.5f);
        // The height is compared with that of the plank under the same x, so the sample has to
        // come straight down. The nearest point measured square to the slope would lie about 0.23
        // m higher for x = 0 and fail. At x = 1 the expected height is 1 + 0.364 + 0.053, about
        // 1.42.
        ASSERT_TRUE(p);
        // On the top face: the centre line's height plus half the thickness along the face normal.
        EXPECT_NEAR(p->y, 1 + x * rise + 0.05f / std::cos(glm::radians(tilt)), 0.08f);
    }
    // Turning the object is enough to make the surface stale, and the query on the next line
    // rebuilds it without a frame in between.
    plank.transform().eulerAngles({0, 0, 60});
    EXPECT_FALSE(nav().SamplePosition({0, 1, 0}, 2.0f)) << "steeper than the build's slope limit";
}

TEST_F(NavigationSystemTest, SamplePositionFindsTheNearestSurfacePointOrSaysNone) {
    AddFloor();
    AddDesk(-2, 0);
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        bool found;
        float distance;  // expected when found
    };
    // The desk is 0.8 m deep, so from its centre the floor is at least 0.4 m away and a reach of
    // 0.3 m finds none.
    const Case cases[] = {
        {"on the floor", {2, 0, 1}, 0.1f, true, 0.0f},
        {"above the floor", {2, 0.7f, 1}, 1.0f, true, 0.7f},
        {"too far above", {2, 3, 1}, 1.0f, false, 0},
        {"desk centre, short reach", {-2, 0, 0}, 0.3f, false, 0},
        {"far outside the room", {40, 0, 0}, 5.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        ASSERT_EQ(Navigation::SamplePosition(c.point, hit, c.maxDistance), c.found);
        EXPECT_EQ(hit.hit, c.found);
        const auto direct = nav().SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(direct.has_value(), c.found);
        if (c.found) {
            EXPECT_NEAR(hit.distance, c.distance, 0.06f);
            // Floor lies straight below these points, so x and z must come back unchanged. The
            // looser 0.06 m on the distance leaves room for the built surface's height being
            // approximate.
            EXPECT_NEAR(hit.position.x, c.point.x, 1e-3f);
            EXPECT_NEAR(hit.position.z, c.point.z, 1e-3f);
            EXPECT_EQ(hit.position, *direct);
        } else {
            // A miss still fills the hit, with the query point as position and an infinite
            // distance, so callers never read leftovers from an earlier query.
            EXPECT_EQ(hit.position, c.point);
            EXPECT_TRUE(std::isinf(hit.distance));
        }
    }
    LogCapture log;
    NavMeshHit hit;
    EXPECT_FALSE(Navigation::SamplePosition({NAN, 0, 0}, hit, 1.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SamplePosition"));
}

TEST_F(NavigationSystemTest, SceneWithoutNavigationFindsNothingAndGetsNoSystem) {
    NavMeshHit hit;
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, hit, 10.0f));
    EXPECT_EQ(scene->FindSystem<NavigationSystem>(), nullptr) << "a query must not set navigation up";
    // Obstacles alone give nothing to walk on, and say so.
    LogCapture log;
    AddDesk(0, 0);
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no NavMeshSurfaceBox"));
    EXPECT_EQ(nav().crowd(), nullptr);
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, hit, 10.0f));
}

TEST_F(NavigationSystemTest, BadBoxesAreRefusedOrLeftOutWithAWarning) {
    AddFloor();
    GameObject& desk = AddDesk(2, 0);
    auto& box = *desk.GetComponent<NavMeshObstacle>();
    LogCapture log;
    box.size({-1, 1, 1});
    box.center({0, INFINITY, 0});
    // A refused value leaves the one set before it in place, here the desk's own size and centre.
    EXPECT_EQ(box.size(), Vector3(1.2f, 0.75f, 0.8f));
    EXPECT_EQ(box.center(), Vector3(0, 0.375f, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "size must be finite and non-negative"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "center must be finite"));

    // Squashed flat by its scale: no extent, so it is left out and the rest still builds.
    log.Clear();
    desk.transform().localScale({1, 0, 1});
    // The query triggers the rebuild that logs the warning, so it must come before the log is
    // checked. With the desk left out, the floor under it is open.
    EXPECT_TRUE(Walkable({2, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Desk' has no extent"));

    // A floor that is nothing but bad boxes leaves the scene without a surface, loudly.
    log.Clear();
    // The earlier surface must not linger once its last usable box is gone, so the mesh ends up
    // empty.
    scene->Find("Floor")->transform().localScale({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no usable NavMeshSurfaceBox"));
    EXPECT_TRUE(nav().mesh().empty());
}
