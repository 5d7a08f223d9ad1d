#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "nav/NavTestRoom.h"
#include "platform/core/Log.h"
#include "platform/nav/NavCrowd.h"

using namespace navtest;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The arrival test the game's characters run once per frame.
bool Arrived(const NavAgent& a) {
    return !a.pathPending() && !a.isStopped() && a.remainingDistance() <= a.stoppingDistance() &&
           (!a.hasPath() || a.velocity() == glm::vec3(0));
}

// Steps until done() holds; returns the seconds that took, or a negative number on time-out.
float RunUntil(NavCrowd& crowd, const std::function<bool()>& done, float maxSeconds,
               const std::function<void()>& eachStep = {}) {
    for (float t = 0; t < maxSeconds; t += kDt) {
        if (done()) return t;
        crowd.Step(kDt);
        if (eachStep) eachStep();
    }
    return done() ? maxSeconds : -1.0f;
}

void StepFor(NavCrowd& crowd, float seconds) {
    for (float t = 0; t < seconds; t += kDt) crowd.Step(kDt);
}

float AngleBetween(float a, float b) {
    return std::abs(std::remainder(a - b, 360.0f));
}

NavAgentParams Walker(float speed = 2.0f, float acceleration = 8.0f, float stoppingDistance = 0.0f) {
    NavAgentParams p;
    p.speed = speed;
    p.acceleration = acceleration;
    p.stoppingDistance = stoppingDistance;
    p.angularSpeed = 360.0f;
    return p;
}

}  // namespace

TEST(NavCrowdTest, AgentArrivesInTheTimeItsSpeedAllowsAndStaysPut) {
    const NavMesh mesh = BuildRoom({Wall()});
    NavCrowd crowd(mesh);
    NavAgent& agent = crowd.AddAgent({-3, 0, 3.2f}, Walker(2.0f, 8.0f));
    const glm::vec3 goal{3, 0, 3.2f};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(Arrived(agent)) << "the remaining distance must be known before the first step";
    EXPECT_NEAR(agent.remainingDistance(), 6.0f, 1e-3f);

    const float t = RunUntil(
        crowd, [&] { return Arrived(agent); }, 10.0f);
    ASSERT_GE(t, 0.0f) << "never arrived";
    // 6 m at 2 m/s, plus a quarter second each to speed up and to brake at 8 m/s².
    EXPECT_GE(t, 3.0f);
    EXPECT_LE(t, 3.0f + 2.0f / 8.0f + 0.15f);
    EXPECT_LT(FlatDistance(agent.position(), goal), 0.01f);
    EXPECT_EQ(agent.velocity(), glm::vec3(0));
    EXPECT_FALSE(agent.hasPath());

    // Nothing moves once there.
    const glm::vec3 rest = agent.position();
    const float yaw = agent.yaw();
    StepFor(crowd, 2.0f);
    EXPECT_EQ(agent.position(), rest);
    EXPECT_EQ(agent.yaw(), yaw);
    EXPECT_EQ(agent.velocity(), glm::vec3(0));
    EXPECT_TRUE(Arrived(agent));
}

TEST(NavCrowdTest, RemainingDistanceFollowsThePathAroundObstacles) {
    const NavMesh mesh = BuildRoom({Wall()});
    NavCrowd crowd(mesh);
    NavAgent& agent = crowd.AddAgent({-3, 0, 0}, Walker(3.0f));
    ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
    const NavPath path = mesh.FindPath({-3, 0, 0}, {3, 0, 0});
    EXPECT_NEAR(agent.remainingDistance(), PathLength(path.corners), 0.01f);
    EXPECT_GT(agent.remainingDistance(), 7.0f) << "round the wall, not through it";

    float last = agent.remainingDistance();
    bool shrinking = true;
    const float t = RunUntil(
        crowd, [&] { return Arrived(agent); }, 10.0f,
        [&] {
            EXPECT_FALSE(InsideFootprint(Wall(), agent.position()));
            // Rounding a corner a little wide may add a few centimetres, never more.
            shrinking = shrinking && agent.remainingDistance() <= last + 0.05f;
            last = agent.remainingDistance();
        });
    ASSERT_GE(t, 0.0f);
    EXPECT_TRUE(shrinking);
    EXPECT_LT(FlatDistance(agent.position(), {3, 0, 0}), 0.01f);
}

TEST(NavCrowdTest, StoppingDistanceIsWhereTheAgentComesToRest) {
    const NavMesh mesh = BuildRoom({});
    for (float stop : {0.0f, 0.5f, 1.5f}) {
        SCOPED_TRACE(stop);
        NavCrowd crowd(mesh);
        NavAgent& agent = crowd.AddAgent({-4, 0, 0}, Walker(3.0f, 6.0f, stop));
        ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
        // It brakes on the way in rather than stopping dead: never faster than a stop from there
        // allows (give or take one frame's change of speed).
        bool braked = true;
        ASSERT_GE(RunUntil(
                      crowd, [&] { return Arrived(agent); }, 10.0f,
                      [&] {
                          const float toStop = std::max(0.0f, agent.remainingDistance() - stop);
                          braked = braked &&
                                   glm::length(agent.velocity()) <= std::sqrt(2 * 6.0f * toStop) + 6.0f * kDt;
                      }),
                  0.0f);
        EXPECT_TRUE(braked);
        EXPECT_LE(agent.remainingDistance(), stop);
        EXPECT_NEAR(FlatDistance(agent.position(), {3, 0, 0}), stop, 0.02f);
        EXPECT_EQ(agent.velocity(), glm::vec3(0));
    }
}

TEST(NavCrowdTest, DestinationOffTheSurfaceEndsAtTheNearestReachablePoint) {
    std::vector<NavBox> obstacles = Pen();
    obstacles.push_back(Desk(-2, -2));
    const NavMesh mesh = BuildRoom(obstacles);
    struct Case {
        const char* name;
        glm::vec3 target;
        glm::vec3 expected;
        float tolerance;
    };
    const float edge = kHalfX - 0.3f;
    const Case cases[] = {
        // Past the right-hand wall: the edge of the floor, a radius in.
        {"outside the room", {7, 0, -1}, {edge, 0, -1}, 0.15f},
        // Inside a desk: the nearest side of its margin (its front edge is 0.4 m from the centre).
        {"inside a desk", {-2, 0, -2.3f}, {-2, 0, -2.7f}, 0.15f},
        // Inside the closed pen: the closest point outside it, next to its nearest wall.
        {"inside the pen", {kPenX - 0.5f, 0, kPenZ}, {kPenX - 1.4f, 0, kPenZ}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavCrowd crowd(mesh);
        NavAgent& agent = crowd.AddAgent({-3, 0, 1}, Walker(3.0f));
        ASSERT_TRUE(agent.SetDestination(c.target));
        EXPECT_LT(FlatDistance(agent.destination(), c.expected), c.tolerance);
        ASSERT_GE(RunUntil(
                      crowd, [&] { return Arrived(agent); }, 15.0f),
                  0.0f);
        EXPECT_LT(FlatDistance(agent.position(), agent.destination()), 0.01f);
        EXPECT_LT(FlatDistance(agent.position(), c.expected), c.tolerance);
    }
}

TEST(NavCrowdTest, RefusedRequestsLogAndLeaveTheAgentAsItWas) {
    const NavMesh mesh = BuildRoom({});
    NavCrowd crowd(mesh);
    NavAgent& agent = crowd.AddAgent({0, 0, 0}, Walker());
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination({60, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "too far"));
    EXPECT_FALSE(agent.SetDestination({NAN, 0, 0}));
    agent.speed(-1.0f);
    EXPECT_EQ(agent.speed(), 2.0f);
    EXPECT_FALSE(agent.hasPath());

    agent.enabled(false);
    EXPECT_FALSE(agent.SetDestination({2, 0, 0}));
    crowd.Step(-1.0f);
    crowd.Step(NAN);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Step needs"));
    agent.enabled(true);
    ASSERT_TRUE(agent.SetDestination({2, 0, 0}));
    crowd.Step(0.0f);  // time scale 0: nothing moves
    EXPECT_EQ(agent.position(), glm::vec3(0, agent.position().y, 0));
    EXPECT_GE(RunUntil(
                  crowd, [&] { return Arrived(agent); }, 5.0f),
              0.0f);
}

TEST(NavCrowdTest, AngularSpeedLimitsHowFastTheYawTurns) {
    const NavMesh mesh = BuildRoom({});
    for (float angularSpeed : {45.0f, 180.0f}) {
        SCOPED_TRACE(angularSpeed);
        NavCrowd crowd(mesh);
        NavAgentParams p = Walker(1.0f);
        p.angularSpeed = angularSpeed;
        NavAgent& agent = crowd.AddAgent({0, 0, 3}, p);
        agent.yaw(0);  // facing +z, sent towards -z: a half turn
        ASSERT_TRUE(agent.SetDestination({0, 0, -3}));
        float previous = agent.yaw();
        float elapsed = 0;
        RunUntil(
            crowd, [&] { return elapsed >= 1.0f; }, 2.0f,
            [&] {
                elapsed += kDt;
                EXPECT_LE(AngleBetween(agent.yaw(), previous), angularSpeed * kDt + 1e-3f);
                previous = agent.yaw();
            });
        // Still turning at the full rate after one second, unless the turn is done.
        EXPECT_NEAR(AngleBetween(agent.yaw(), 0), std::min(180.0f, angularSpeed * elapsed), 1.0f);
        // Facing the way it walks once the turn has had time.
        StepFor(crowd, 4.0f);
        EXPECT_NEAR(AngleBetween(agent.yaw(), 180.0f), 0.0f, 0.5f);
    }
    // A quarter turn the other way: +90 faces +x.
    NavCrowd crowd(mesh);
    NavAgent& agent = crowd.AddAgent({-3, 0, 0}, Walker(1.0f));
    ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
    StepFor(crowd, 1.0f);
    EXPECT_NEAR(agent.yaw(), 90.0f, 0.5f);
}

TEST(NavCrowdTest, StoppedAgentBrakesKeepsItsPathAndResumes) {
    const NavMesh mesh = BuildRoom({});
    NavCrowd crowd(mesh);
    NavAgent& agent = crowd.AddAgent({-4, 0, 0}, Walker(3.0f, 6.0f));
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    StepFor(crowd, 1.0f);
    ASSERT_NEAR(glm::length(agent.velocity()), 3.0f, 1e-3f);

    agent.isStopped(true);
    // 3 m/s braking at 6 m/s² takes half a second.
    const float t = RunUntil(
        crowd, [&] { return agent.velocity() == glm::vec3(0); }, 2.0f);
    EXPECT_NEAR(t, 0.5f, 2 * kDt);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(Arrived(agent));
    const glm::vec3 halted = agent.position();
    StepFor(crowd, 1.0f);
    EXPECT_EQ(agent.position(), halted);

    agent.isStopped(false);
    EXPECT_GE(RunUntil(
                  crowd, [&] { return Arrived(agent); }, 5.0f),
              0.0f);
    EXPECT_LT(FlatDistance(agent.position(), {4, 0, 0}), 0.01f);
}

TEST(NavCrowdTest, AgentsComingHeadOnPassEachOther) {
    struct Case {
        const char* name;
        std::vector<NavBox> obstacles;
        bool roomToPass;
    };
    // Two long desks leave a 0.8 m aisle: one agent wide once the margins are off.
    const Case cases[] = {
        {"open floor", {}, true},
        {"narrow aisle",
         {{{0, 0.4f, 1.0f}, {3, 0.4f, 0.6f}, 0}, {{0, 0.4f, -1.0f}, {3, 0.4f, 0.6f}, 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavMesh mesh = BuildRoom(c.obstacles);
        NavCrowd crowd(mesh);
        NavAgent& a = crowd.AddAgent({-4, 0, 0}, Walker(2.0f));
        NavAgent& b = crowd.AddAgent({4, 0, 0}, Walker(2.0f));
        ASSERT_TRUE(a.SetDestination({4, 0, 0}));
        ASSERT_TRUE(b.SetDestination({-4, 0, 0}));
        float closest = 100;
        const float t = RunUntil(
            crowd, [&] { return Arrived(a) && Arrived(b); }, 15.0f,
            [&] { closest = std::min(closest, FlatDistance(a.position(), b.position())); });
        // Where they cannot pass they must not lock up either: whoever waits for them would wait for ever.
        ASSERT_GE(t, 0.0f) << "they blocked each other";
        if (c.roomToPass) {
            EXPECT_GE(closest, 0.9f * (a.radius() + b.radius()));
        }
        EXPECT_LT(FlatDistance(a.position(), {4, 0, 0}), 0.01f);
        EXPECT_LT(FlatDistance(b.position(), {-4, 0, 0}), 0.01f);
    }
}

TEST(NavCrowdTest, StandingAgentsAreNeverPushedAndAnOccupiedGoalEndsTheWalk) {
    const NavMesh mesh = BuildRoom({});
    NavCrowd crowd(mesh);
    NavAgent& idle = crowd.AddAgent({0, 0, 0.1f}, Walker());
    const glm::vec3 spot = idle.position();
    NavAgent& walker = crowd.AddAgent({-3, 0, 0}, Walker());

    // Walking past brushes it; it must not move.
    ASSERT_TRUE(walker.SetDestination({3, 0, 0}));
    ASSERT_GE(RunUntil(
                  crowd, [&] { return Arrived(walker); }, 10.0f),
              0.0f);
    EXPECT_EQ(idle.position(), spot);
    EXPECT_LT(FlatDistance(walker.position(), {3, 0, 0}), 0.01f);

    // Sent onto the idle agent's spot, it stops on touching and counts as arrived.
    ASSERT_TRUE(walker.SetDestination(spot));
    ASSERT_GE(RunUntil(
                  crowd, [&] { return Arrived(walker); }, 10.0f),
              0.0f);
    EXPECT_EQ(idle.position(), spot);
    EXPECT_NEAR(FlatDistance(walker.position(), spot), walker.radius() + idle.radius(), 0.1f);
    StepFor(crowd, 1.0f);
    EXPECT_EQ(walker.velocity(), glm::vec3(0));
}

TEST(NavCrowdTest, AgentsComeAndGoSafely) {
    const NavMesh mesh = BuildRoom({});
    NavCrowd crowd(mesh);
    const NavAgentId first = crowd.AddAgent({-2, 0, 0}).id();
    const NavAgentId second = crowd.AddAgent({0, 0, 0}).id();
    const NavAgentId third = crowd.AddAgent({2, 0, 0}).id();
    ASSERT_TRUE(crowd.Get(second)->SetDestination({0, 0, 3}));
    crowd.RemoveAgent(second);
    EXPECT_EQ(crowd.Get(second), nullptr);
    EXPECT_EQ(crowd.agentCount(), 2);
    {
        LogCapture log;
        crowd.RemoveAgent(second);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "already gone"));
    }
    crowd.Step(kDt);

    // The freed slot is reused under a new id; the old one stays dead.
    NavAgent& newcomer = crowd.AddAgent({0, 0, -2});
    EXPECT_NE(newcomer.id(), second);
    EXPECT_EQ(crowd.Get(second), nullptr);
    EXPECT_EQ(crowd.Get(newcomer.id()), &newcomer);
    EXPECT_FALSE(newcomer.hasPath());
    EXPECT_NEAR(newcomer.position().z, -2.0f, 1e-3f);
    EXPECT_NE(crowd.Get(first), nullptr);
    EXPECT_NE(crowd.Get(third), nullptr);
    EXPECT_EQ(crowd.Get(NavAgentId{}), nullptr);

    // Warp puts an agent down at rest without a path.
    NavAgent& a = *crowd.Get(first);
    ASSERT_TRUE(a.SetDestination({-2, 0, 3}));
    EXPECT_TRUE(a.Warp({4, 1, -3}));
    EXPECT_FALSE(a.hasPath());
    EXPECT_NEAR(a.position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(a.position().y, 0.0f, 0.06f);
}

TEST(NavCrowdTest, WithoutASurfaceAgentsStayPutAndSayWhy) {
    LogCapture log;
    const NavMesh empty = NavMesh::Build({});
    NavCrowd crowd(empty);
    NavAgent& agent = crowd.AddAgent({1, 0, 1});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no navigation surface"));
    EXPECT_FALSE(agent.SetDestination({2, 0, 2}));
    EXPECT_FALSE(agent.Warp({2, 0, 2}));
    crowd.Step(kDt);
    EXPECT_EQ(agent.position(), glm::vec3(2, 0, 2));
    EXPECT_FALSE(agent.hasPath());

    // Likewise an agent spawned far from an existing surface, until it is warped onto it.
    const NavMesh mesh = BuildRoom({});
    NavCrowd room(mesh);
    NavAgent& lost = room.AddAgent({40, 0, 0});
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_TRUE(lost.Warp({1, 0, 1}));
    EXPECT_TRUE(lost.SetDestination({2, 0, 1}));
}
