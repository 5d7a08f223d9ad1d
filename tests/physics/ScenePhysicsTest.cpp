/*
 * Checks that a scene can carry a physics world apart from the active scene's: it moves when
 * Simulate is called on it, and its bodies, contacts and queries stay out of the other world. The
 * fixture makes such a scene before each test and supplies small balls living in it, which tests
 * step by hand through ghostWorld. Further cases cover handlers that step or unload their own
 * scene, and a body carried across a scene load.
 */
#include "PhysicsTestSupport.h"
#include "platform/core/SceneManager.h"

namespace {

class ScenePhysicsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        simulation = &SceneManager::CreateScene("Simulation", true);
        ghostWorld = &simulation->GetSystem<PhysicsWorld>();
    }
    // A ghost placed in the simulation scene (objects are created in the active scene, then moved
    // there by parenting under a root that lives in it).
    GameObject& Ghost(Vector3 pos) {
        if (!holder) holder = &simulation->CreateGameObject("Ghosts");
        GameObject& g = GameObject::Create("Ghost", &holder->transform());
        g.transform().position(pos);
        g.AddComponent<SphereCollider>().radius(0.1f);
        g.AddComponent<Rigidbody>();
        return g;
    }
    Scene* simulation = nullptr;
    PhysicsWorld* ghostWorld = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(ScenePhysicsTest, OnlySimulateMovesALocalScene) {
    GameObject& ghost = Ghost({0, 5, 0});
    ASSERT_EQ(&ghost.scene(), simulation);
    Seconds(1.f);
    EXPECT_EQ(ghost.transform().position(), Vector3(0, 5, 0)) << "the engine's fixed steps leave it alone";
    Body(ghost).AddForce({0, 0, 2}, ForceMode::Impulse);
    // Thirty steps of 0.02 s make 0.6 s, so a speed of 2 along z gives 1.2. Height allows 0.1
    // because stepwise integration strays a little from the closed form, 5 - 1.77 = 3.23.
    for (int i = 0; i < 30; ++i) ghostWorld->Simulate(0.02f);
    EXPECT_NEAR(ghost.transform().position().z, 2.f * 0.6f, 1e-3f);
    EXPECT_NEAR(ghost.transform().position().y, 5.f - 0.5f * 9.81f * 0.6f * 0.6f, 0.1f);
}

TEST_F(ScenePhysicsTest, GhostIgnoresTheBodiesOfOtherScenes) {
    GameObject& floor = Ground(0);  // in the active scene
    ContactLog& floorLog = Contacts(floor);
    GameObject& ghost = Ghost({0, 1, 0});
    ContactLog& ghostLog = Contacts(ghost);
    GameObject& real = Ball({3, 1, 0}, 0.1f);
    // Both worlds advance side by side. 100 steps of 0.02 s give the ghost 2 s of free fall, about
    // 19.6 m, far past the -5 limit.
    for (int i = 0; i < 100; ++i) {
        ghostWorld->Simulate(0.02f);
        Steps(1);
    }
    EXPECT_LT(ghost.transform().position().y, -5.f) << "fell through the classroom floor";
    EXPECT_NEAR(real.transform().position().y, 0.1f, 0.02f) << "while a real ball rests on it";
    EXPECT_TRUE(ghostLog.entries.empty());
    EXPECT_EQ(floorLog.Sequence(), std::vector<std::string>{"CollisionEnter:Ball"});

    std::vector<Collider*> found;
    EXPECT_EQ(world().OverlapSphere(ghost.transform().position(), 1.f, found), 0)
        << "queries stay in their world";
    EXPECT_EQ(ghostWorld->OverlapSphere(ghost.transform().position(), 1.f, found), 1);
}

TEST_F(ScenePhysicsTest, GhostReusedByDeactivatingAndReplacingFollowsTheSameArc) {
    GameObject& ghost = Ghost({0, 1, 0});
    std::vector<Vector3> arcs[2];
    for (auto& arc : arcs) {
        // The first pass also switches the fresh ghost off and on, so both passes run the same
        // sequence. Velocity left from the first arc must be gone here, or the second impulse
        // would add to it and the arcs would part.
        ghost.SetActive(false);
        ghost.transform().position({0, 1, 0});
        ghost.transform().rotation(quat::identity);
        ghost.SetActive(true);
        Body(ghost).AddForce({0, 3, 5}, ForceMode::Impulse);
        for (int i = 0; i < 30; ++i) {
            ghostWorld->Simulate(0.02f);
            arc.push_back(ghost.transform().position());
        }
    }
    for (size_t i = 0; i < arcs[0].size(); ++i) EXPECT_EQ(arcs[0][i], arcs[1][i]) << i;
    EXPECT_GT(arcs[0].back().z, 2.5f);
}

TEST_F(ScenePhysicsTest, SteppingFromInsideAHandlerIsRefused) {
    GameObject& floor = Ground(0);
    Ball({0, 0.5f, 0}, 0.25f);
    LogCapture logs;
    int depth = 0;
    // The ball's underside starts 0.25 above the floor and lands after about 0.23 s, inside the
    // half second. The handler then asks for another step while its contact is still being
    // reported.
    Contacts(floor).onCollisionEnter = [&](const Collision&) {
        ++depth;
        world().Simulate(0.02f);
        --depth;
    };
    Seconds(0.5f);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "contact handlers"));
    EXPECT_EQ(depth, 0);
}

TEST_F(ScenePhysicsTest, UnloadingTheSceneFromItsOwnHandlerIsSafe) {
    // A handler that tears down the very scene being stepped must not leave the world calling into
    // freed objects (ASan is the judge). Hand-stepped, so the engine's own loop is not involved.
    GameObject& floor = GameObject::Create("Floor", &simulation->CreateGameObject("Room").transform());
    floor.AddComponent<BoxCollider>().size({10, 1, 10});
    floor.transform().position({0, -0.5f, 0});
    // Both balls start 0.1 above the floor's top at y = 0, so their contacts fall due in the same
    // step. The first call unloads the scene, and the second contact must then go unreported.
    Ghost({0, 0.2f, 0});
    Ghost({1, 0.2f, 0});
    int calls = 0;
    Contacts(floor).onCollisionEnter = [&](const Collision&) {
        ++calls;
        SceneManager::UnloadScene(*simulation);
    };
    // Checking calls before each step keeps Simulate from being called on a world whose scene is
    // already unloaded.
    for (int i = 0; i < 30 && calls == 0; ++i) ghostWorld->Simulate(0.02f);
    EXPECT_EQ(calls, 1) << "no handler runs once its scene is gone";
    EXPECT_EQ(SceneManager::GetSceneByName("Simulation"), nullptr);
}

TEST_F(ScenePhysicsTest, BodyKeptAcrossALoadTakesItsPhysicsAlong) {
    GameObject& ball = Ball({0, 50, 0}, 0.1f, "Keeper");
    ContactLog& log = Contacts(ball);
    DontDestroyOnLoad(ball);
    engine->RegisterScene("Next", [](Scene& s) {
        GameObject& floor = s.CreateGameObject("Floor");
        floor.transform().position({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size({10, 1, 10});
    });
    Steps(5);
    EXPECT_EQ(world().bodyCount(), 0u) << "it left the scene's world";
    ASSERT_NE(SceneManager::persistentScene().FindSystem<PhysicsWorld>(), nullptr);
    EXPECT_EQ(SceneManager::persistentScene().FindSystem<PhysicsWorld>()->bodyCount(), 1u);
    engine->LoadSceneNow("Next");
    Seconds(1.f);
    // One second of free fall covers about 4.9 m, so a drop of more than 4 m needs stepping to go
    // on after the load.
    EXPECT_LT(ball.transform().position().y, 50.f - 4.f) << "still falling after the load";
    EXPECT_TRUE(log.entries.empty()) << "each scene has its own world: the new floor is not met";
}

}  // namespace
