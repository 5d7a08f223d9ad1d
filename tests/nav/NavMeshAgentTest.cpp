#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nav/NavSceneTest.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/NavCrowd.h"

using namespace navtest;

namespace {

class NavMeshAgentTest : public NavSceneTest {
protected:
    void SetUp() override {
        NavSceneTest::SetUp();
        AddFloor();
        AddWalls();
        desks = AddDeskRows();
    }

    // True when p stands clear of every desk, allowing a few centimetres of corner cutting.
    bool ClearOfDesks(const Vector3& p) const {
        for (const NavBox& d : desks)
            if (DistanceToFootprint(d, p) < NavBuildSettings{}.agentRadius - 0.05f) return false;
        return true;
    }

    static float YawOfForward(const Transform& t) {
        const Vector3 f = t.forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    std::vector<NavBox> desks;
};

// Destroys its target's object from inside the frame's Update, as game code does.
class Remover : public Component {
public:
    Ref<GameObject> target;
    int atFrame = 0;
    void Update() override {
        if (--atFrame == 0 && target) Destroy(target.get());
    }
};

}  // namespace

TEST_F(NavMeshAgentTest, WalksItsObjectRoundTheDesksAndStopsWithinStoppingDistance) {
    NavMeshAgent& agent = AddAgent({-4, 0, -3}, 2.0f, 0.5f);
    Transform& t = agent.transform();
    // The straight line crosses a desk of the front row, so the way goes round it.
    const Vector3 goal{0, 0, 3};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), FlatDistance(t.position(), goal));

    bool clear = true, facing = true;
    const float seconds = RunUntil(
        [&] { return Arrived(agent); }, 15.0f,
        [&] {
            clear = clear && ClearOfDesks(t.position());
            // Turning at 720 degrees a second, the object looks where it is going.
            const Vector3 v = agent.velocity();
            if (glm::length(v) > 1.0f)
                facing =
                    facing && std::abs(DeltaAngle(YawOfForward(t), glm::degrees(std::atan2(v.x, v.z)))) < 30;
        });
    ASSERT_GE(seconds, 0.0f) << "never arrived";
    EXPECT_TRUE(clear) << "walked through a desk";
    EXPECT_TRUE(facing);
    EXPECT_NEAR(FlatDistance(t.position(), goal), 0.5f, 0.03f);
    EXPECT_NEAR(t.position().y, 0.0f, 0.06f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vector3(0));

    // At rest the object is left alone: no writes, so its transform does not change at all.
    const uint64_t version = t.version();
    Frames(60);
    EXPECT_EQ(t.version(), version);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesTheWalk) {
    NavMeshAgent& agent = AddAgent({-4, 0, 0});
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    Seconds(1.0f);
    const Vector3 at = agent.transform().position();
    const float left = agent.remainingDistance();
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);

    Time::timeScale(0);
    Seconds(2.0f);
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_EQ(agent.remainingDistance(), left);
    EXPECT_TRUE(agent.hasPath());

    Time::timeScale(1);
    EXPECT_GE(RunUntil([&] { return Arrived(agent); }, 10.0f), 0.0f);
    EXPECT_LT(FlatDistance(agent.transform().position(), {4, 0, 0}), 0.02f);
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheCrowdAndRejoinsWhereItsObjectWasPut) {
    NavMeshAgent& agent = AddAgent({-4, 0, -3});
    ASSERT_TRUE(agent.SetDestination({4, 0, -3}));
    Seconds(0.5f);
    ASSERT_EQ(nav().crowd()->agentCount(), 1);

    agent.enabled(false);
    EXPECT_EQ(nav().crowd()->agentCount(), 0);
    EXPECT_FALSE(agent.hasPath());
    {
        LogCapture log;
        EXPECT_FALSE(agent.SetDestination({0, 0, 3}));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "needs an active and enabled agent"));
    }
    // Moved by hand while disabled: nothing drags it back.
    const Vector3 put{3, 0, 3};
    agent.transform().position(put);
    Frames(10);
    EXPECT_EQ(agent.transform().position(), put);

    agent.enabled(true);
    EXPECT_EQ(nav().crowd()->agentCount(), 1);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath()) << "the old walk ended with the disable";
    const Vector3 goal{-3, 0, 3};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_NEAR(agent.remainingDistance(), 6.0f, 0.05f) << "measured from where the object was put";
    Frames(1);
    EXPECT_LT(FlatDistance(agent.transform().position(), put), 2.0f * kDt + 1e-3f);
    EXPECT_GE(RunUntil([&] { return Arrived(agent); }, 10.0f), 0.0f);
    EXPECT_LT(FlatDistance(agent.transform().position(), goal), 0.02f);
}

TEST_F(NavMeshAgentTest, MovingTheObjectByHandCarriesTheAgentOnItsWay) {
    for (const bool rebuildToo : {false, true}) {
        SCOPED_TRACE(rebuildToo ? "with a rebuild in the same frame" : "alone");
        NavMeshAgent& agent = AddAgent({-4, 0, -3});
        const Vector3 goal{4, 0, -3};
        ASSERT_TRUE(agent.SetDestination(goal));
        Seconds(0.5f);
        // The game puts the object somewhere else and turns it round; the walk goes on from there.
        agent.transform().position({-4, 0, 3});
        agent.transform().eulerAngles({0, 180, 0});
        if (rebuildToo) AddObstacle("Bin", {4, 0, 3}, {0.4f, 0.6f, 0.4f});
        Frames(1);
        EXPECT_LT(FlatDistance(agent.transform().position(), {-4, 0, 3}), 2.0f * kDt + 1e-3f);
        // Turning from where the game turned it, at 720 degrees a second.
        EXPECT_LE(std::abs(DeltaAngle(YawOfForward(agent.transform()), 180)), 720 * kDt + 0.5f);
        EXPECT_TRUE(agent.hasPath());
        EXPECT_LT(FlatDistance(agent.destination(), goal), 0.01f);
        EXPECT_GE(RunUntil([&] { return Arrived(agent); }, 15.0f), 0.0f);
        EXPECT_LT(FlatDistance(agent.transform().position(), goal), 0.02f);
        Destroy(agent.gameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, DestinationOffTheSurfaceEndsAtTheNearestPoint) {
    const float r = NavBuildSettings{}.agentRadius;
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 expected;  // where the walk ends
    };
    // The middle desk of the back row covers x in [-0.6, 0.6], z in [0.6, 1.4].
    const Case cases[] = {
        {"inside a desk, near its back edge", {0, 0, 1.3f}, {0, 0, 1.4f + r}},
        {"beyond the east wall", {7, 0, -3}, {kHalfX - r, 0, -3}},
        {"up in the air above the floor", {-3, 2.5f, -3}, {-3, 0, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& agent = AddAgent({-4, 0, -3});
        ASSERT_TRUE(agent.SetDestination(c.target));
        EXPECT_LT(FlatDistance(agent.destination(), c.expected), 0.12f);
        ASSERT_GE(RunUntil([&] { return Arrived(agent); }, 10.0f), 0.0f);
        EXPECT_LT(FlatDistance(agent.transform().position(), agent.destination()), 0.02f);
        Destroy(agent.gameObject());
        Frames(1);
    }
    // Too far from any surface: refused, and the agent stays where it is.
    NavMeshAgent& agent = AddAgent({-4, 0, -3});
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination({0, 40, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "too far from the navigation surface"));
    EXPECT_FALSE(agent.hasPath());
    Frames(30);
    EXPECT_LT(FlatDistance(agent.transform().position(), {-4, 0, -3}), 1e-3f);
}

TEST_F(NavMeshAgentTest, DestroyingWalkersMidWalkIsSafe) {
    NavMeshAgent& stays = AddAgent({-4, 0, -3});
    NavMeshAgent& goesInUpdate = AddAgent({-4, 0, 3});
    NavMeshAgent& goesBetweenFrames = AddAgent({4, 0, 3});
    for (NavMeshAgent* a : {&stays, &goesInUpdate, &goesBetweenFrames})
        ASSERT_TRUE(a->SetDestination({0, 0, 0}));
    auto& remover = GameObject::Create("Remover").AddComponent<Remover>();
    remover.target = &goesInUpdate.gameObject();
    remover.atFrame = 20;
    Ref<NavMeshAgent> gone(goesInUpdate), alsoGone(goesBetweenFrames);

    Frames(10);
    Destroy(goesBetweenFrames.gameObject());
    Frames(15);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(alsoGone);
    EXPECT_EQ(nav().agentCount(), 1u);
    EXPECT_EQ(nav().crowd()->agentCount(), 1);
    EXPECT_GE(RunUntil([&] { return Arrived(stays); }, 10.0f), 0.0f);

    // Taking the floor away mid-walk leaves the agent standing, off any surface.
    ASSERT_TRUE(stays.SetDestination({-4, 0, -3}));
    Frames(5);
    Destroy(scene->Find("Floor"));
    Frames(1);  // the floor goes at the end of this frame
    const Vector3 at = stays.transform().position();
    Frames(10);
    EXPECT_EQ(stays.transform().position(), at);
    EXPECT_FALSE(stays.isOnNavMesh());
    EXPECT_FALSE(stays.hasPath());
}

TEST_F(NavMeshAgentTest, AgentCreatedBeforeTheSurfaceJoinsWhenItIsBuilt) {
    engine->RegisterScene("Late", [](Scene&) {});
    scene = engine->LoadSceneNow("Late");
    NavMeshAgent& agent = AddAgent({-4, 0.4f, 0}, 1.0f);
    agent.acceleration(100);
    EXPECT_FALSE(agent.isOnNavMesh());
    {
        LogCapture log;
        EXPECT_FALSE(agent.SetDestination({4, 0, 0}));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no navigation surface"));
    }
    Frames(5);
    AddFloor();
    EXPECT_TRUE(agent.isOnNavMesh());
    Frames(1);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.06f) << "placed on the surface when it joined";
    // Settings made before joining are the ones it walks with.
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    Seconds(1.0f);
    EXPECT_NEAR(glm::length(agent.velocity()), 1.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, ObstacleAddedMidWalkIsWalkedRound) {
    NavMeshAgent& agent = AddAgent({-4, 0, -3});
    const Vector3 goal{4, 0, -3};
    ASSERT_TRUE(agent.SetDestination(goal));
    Seconds(0.5f);
    // A cupboard put across the way ahead: the walk goes on round it.
    AddObstacle("Cupboard", {1, 0, -3}, {0.4f, 2, 1.6f});
    const NavBox cupboard{{1, 1, -3}, {0.2f, 1, 0.8f}, 0};
    bool clear = true;
    ASSERT_GE(
        RunUntil(
            [&] { return Arrived(agent); }, 15.0f,
            [&] { clear = clear && DistanceToFootprint(cupboard, agent.transform().position()) > 0.25f; }),
        0.0f);
    EXPECT_TRUE(clear);
    EXPECT_EQ(nav().buildCount(), 2);
    EXPECT_LT(FlatDistance(agent.transform().position(), goal), 0.02f);
}

TEST_F(NavMeshAgentTest, UpdatePositionAndRotationOffLeaveTheTransformToTheGame) {
    struct Case {
        bool position, rotation;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "updatePosition " << c.position << ", updateRotation " << c.rotation);
        NavMeshAgent& agent = AddAgent({-4, 0, -3});
        agent.updatePosition(c.position);
        agent.updateRotation(c.rotation);
        const Vector3 start = agent.transform().position();
        ASSERT_TRUE(agent.SetDestination({-4, 0, 3}));  // north: yaw 0, the way it already faces
        agent.transform().eulerAngles({0, 90, 0});      // facing east by the game's hand
        Seconds(1.0f);
        EXPECT_GT(glm::length(agent.velocity()), 1.0f) << "the agent walks either way";
        EXPECT_EQ(FlatDistance(agent.transform().position(), start) > 1.0f, c.position);
        EXPECT_EQ(std::abs(DeltaAngle(YawOfForward(agent.transform()), 0)) < 1.0f, c.rotation);
        Destroy(agent.gameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, BadSettingsAreRefusedWithAWarning) {
    NavMeshAgent& agent = AddAgent({-4, 0, -3});
    LogCapture log;
    agent.speed(-1);
    agent.acceleration(NAN);
    agent.stoppingDistance(INFINITY);
    EXPECT_EQ(agent.speed(), 2.0f);
    EXPECT_EQ(agent.acceleration(), NavAgentParams{}.acceleration);
    EXPECT_EQ(agent.stoppingDistance(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Pupil': speed must be a non-negative number"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "acceleration must be"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "stoppingDistance must be"));
    // A refused speed never reaches the walk.
    ASSERT_TRUE(agent.SetDestination({4, 0, -3}));
    Seconds(2.0f);
    EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 1e-3f);

    // A good value reaches the walk at once. Out of the crowd the same check holds, and what it let
    // through walks once the agent is back.
    agent.speed(3.0f);
    ASSERT_TRUE(agent.SetDestination({-4, 0, -3}));
    Seconds(1.0f);
    EXPECT_NEAR(glm::length(agent.velocity()), 3.0f, 1e-3f);
    agent.enabled(false);
    log.Clear();
    agent.speed(-3);
    agent.speed(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Pupil': speed must be a non-negative number"));
    agent.enabled(true);
    ASSERT_TRUE(agent.SetDestination({4, 0, -3}));
    Seconds(2.0f);
    EXPECT_NEAR(glm::length(agent.velocity()), 1.0f, 1e-3f);
}
