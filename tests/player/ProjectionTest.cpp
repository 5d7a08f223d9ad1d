// The path preview: a ghost throw in its own physics world, straight shots, and the aim colour.
#include <cmath>
#include <cstring>
#include <iterator>

#include "PlayerFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

using namespace prank;

namespace {

class ProjectionTest : public PrankTest {
protected:
    void SetUp() override {
        PrankTest::SetUp();
        GameObject& go = GameObject::Create("Projection");
        projection = &go.AddComponent<Projection>();
        for (int i = 0; i < 30; ++i) {
            GameObject& dot = GameObject::Create("Dot", &go.transform());
            projection->listCircle.emplace_back(&dot.AddComponent<SpriteRenderer>());
        }
        Frames(1);
    }
    std::vector<Vector3> Dots() const {
        std::vector<Vector3> out;
        for (const auto& d : projection->listCircle) out.push_back(d->transform().position());
        return out;
    }
    Projection* projection = nullptr;
    PrefabPtr ball = PreviewBallTemplate();
};

}  // namespace

TEST_F(ProjectionTest, TheArcFollowsTheThrowStepByStepInItsOwnEmptyWorld) {
    ASSERT_NE(SceneManager::GetSceneByName("Simulation"), nullptr);
    const Vector3 from(0, 1, 0), impulse(0, 0.5f, 20);  // 1 kg
    projection->SimulateTrajectory(ball, from, impulse);
    const std::vector<Vector3> dots = Dots();
    const float dt = Time::fixedDeltaTime();
    for (size_t i = 0; i < dots.size(); ++i) {
        const float n = static_cast<float>(i + 1);
        // Semi-implicit Euler: the velocity takes each step's gravity before the position moves.
        const float y = from.y + 0.5f * n * dt - 9.81f * dt * dt * n * (n + 1) / 2;
        EXPECT_NEAR(dots[i].z, 20 * n * dt, 1e-3f) << i;
        EXPECT_NEAR(dots[i].y, y, 2e-3f) << i;
        EXPECT_NEAR(dots[i].x, 0.0f, 1e-4f) << i;
    }
    // Frame after frame the same throw draws the same arc, from wherever the hand now is.
    projection->SimulateTrajectory(ball, from + Vector3(1, 0, 0), impulse);
    const std::vector<Vector3> again = Dots();
    for (size_t i = 0; i < dots.size(); ++i)
        EXPECT_NEAR(glm::distance(again[i], dots[i] + Vector3(1, 0, 0)), 0, 1e-4f);
}

TEST_F(ProjectionTest, AnArcThroughADeskIsDrawnThroughIt) {
    projection->SimulateTrajectory(ball, {0, 1, 0}, {0, 0.5f, 20});
    const std::vector<Vector3> open = Dots();
    GameObject& desk = GameObject::Create("Desk");
    desk.transform().position({0, 1, 3});
    desk.AddComponent<BoxCollider>().size({2, 2, 0.5f});
    Frames(1);
    projection->SimulateTrajectory(ball, {0, 1, 0}, {0, 0.5f, 20});
    EXPECT_EQ(Dots(), open);
    EXPECT_GT(Dots().back().z, 3.5f);
}

TEST_F(ProjectionTest, AStraightShotLaysTheDotsOneFixedStepApart) {
    projection->SimulateBulletTrajectory({1, 1, 1}, {0, 0, 1});
    const std::vector<Vector3> dots = Dots();
    EXPECT_EQ(dots.front(), Vector3(1, 1, 1)) << "the line starts at the muzzle";
    EXPECT_NEAR(glm::distance(dots.back(), Vector3(1, 1, 1)), 0.58f, 1e-5f);
}

TEST_F(ProjectionTest, TheDotsAreGreenOnlyWhenTheRayToTheLastOneFindsTheTeacher) {
    MakeCamera({0, 1.5f, -1}, {0, 1.5f, 0});
    Boss& teacher = Teacher({0, 0.9f, 0.4f});
    // Her front face is 0.3 m before her centre; the ray toward the last dot goes on for 20 m.
    struct Case {
        const char* what;
        Vector3 muzzle, direction;
        float herZ;
        bool green;
    };
    const Case cases[] = {
        {"ends on her", {0, 1.5f, -0.8f}, {0, 0, 1}, 0.4f, true},
        {"ends beside her", {0.8f, 1.5f, -0.8f}, {0, 0, 1}, 0.4f, false},
        {"ends short of her face 19.5 m away", {0, 1.5f, -0.8f}, {0, 0, 1}, 18.8f, true},
        {"ends short of her face 20.5 m away", {0, 1.5f, -0.8f}, {0, 0, 1}, 19.8f, false},
    };
    for (const Case& c : cases) {
        teacher.transform().position({0, 0.9f, c.herZ});
        Frames(2);
        projection->SimulateBulletTrajectory(c.muzzle, c.direction);
        EXPECT_EQ(projection->onTarget(), c.green) << c.what;
        for (const auto& d : projection->listCircle)
            EXPECT_EQ(d->color, c.green ? Projection::kOnTarget : Projection::kOffTarget) << c.what;
    }
    // An arc thrown across her from the left, ending 10 m to her right: it crosses her, but the ray
    // to its end passes in front of her.
    teacher.transform().position({0, 0.9f, 0.4f});
    Frames(2);
    projection->SimulateTrajectory(ball, {-2, 1.2f, 0.4f}, {20, 0, 0});
    ASSERT_GT(projection->listCircle.back()->transform().position().x, 5.0f);
    EXPECT_FALSE(projection->onTarget());
}

TEST_F(ProjectionTest, ShowingAndHidingTouchesEveryDot) {
    projection->SetActiveTrajectory(false);
    for (const auto& d : projection->listCircle) EXPECT_FALSE(d->gameObject().activeSelf());
    projection->SetActiveTrajectory(true);
    for (const auto& d : projection->listCircle) EXPECT_TRUE(d->gameObject().activeSelf());
}

TEST_F(ProjectionTest, TheArcIsBulletsFullStepToTheBit) {
    // The preview's world holds nothing but the ghost, so it steps the ghost alone; the same throws
    // laid with every step Bullet's full one must put every dot on the very same float.
    PhysicsWorld& world = *projection->_physicsScene;
    struct Throw {
        Vector3 from, impulse;
    };
    const Throw throws[] = {
        {{0, 1, 0}, {0, 0.5f, 20}},
        {{0.3f, 1.4f, -2}, {-1.5f, 3.2f, 7.1f}},
        {{-4, 0.9f, 3}, {9, 6, -2}},
        {{1e3f, 50, -7e2f}, {0.01f, -0.02f, 0.03f}},
    };
    auto lay = [&](const Throw& t) {
        projection->SimulateTrajectory(ball, t.from, t.impulse);
        return Dots();
    };
    std::vector<std::vector<Vector3>> quick, full;
    for (const Throw& t : throws) quick.push_back(lay(t));
    EXPECT_GT(world.loneBodySteps(), 0u);
    world.loneBodyShortcut(false);
    const uint64_t shortcutSteps = world.loneBodySteps();
    const uint64_t steps = world.stepCount();
    for (const Throw& t : throws) full.push_back(lay(t));
    EXPECT_EQ(world.stepCount(), steps + 30 * std::size(throws)) << "every throw was simulated again";
    EXPECT_EQ(world.loneBodySteps(), shortcutSteps);
    for (size_t i = 0; i < std::size(throws); ++i)
        for (size_t d = 0; d < quick[i].size(); ++d)
            ASSERT_EQ(std::memcmp(&quick[i][d], &full[i][d], sizeof(Vector3)), 0)
                << "throw " << i << " dot " << d << ": " << quick[i][d].z << " against " << full[i][d].z;
}

TEST_F(ProjectionTest, TheSameAimLaysTheSameArcWithoutSimulatingItAgain) {
    MakeCamera({0, 1.5f, -1}, {0, 1.5f, 5});
    Boss& teacher = Teacher({0, 0.9f, 30});
    Frames(1);
    PhysicsWorld& world = *projection->_physicsScene;
    const Vector3 from(0, 1.5f, -0.8f), impulse(0, 1, 10);
    projection->SimulateTrajectory(ball, from, impulse);
    const std::vector<Vector3> arc = Dots();
    const uint64_t steps = world.stepCount();
    projection->SimulateTrajectory(ball, from, impulse);
    EXPECT_EQ(world.stepCount(), steps) << "nothing changed: no simulation";
    EXPECT_EQ(Dots(), arc);

    // The aim check still runs: the teacher walks into the end of the standing arc.
    EXPECT_FALSE(projection->onTarget());
    teacher.transform().position(arc.back() + Vector3(0, 0, 0.2f));
    Frames(1);
    projection->SimulateTrajectory(ball, from, impulse);
    EXPECT_EQ(world.stepCount(), steps);
    EXPECT_TRUE(projection->onTarget());

    // The smallest change of the throw is a new arc.
    const Vector3 nudged(impulse.x, impulse.y, std::nextafter(impulse.z, 100.0f));
    projection->SimulateTrajectory(ball, from, nudged);
    EXPECT_EQ(world.stepCount(), steps + projection->listCircle.size());
    // A straight shot moves the dots off the arc; the same arc afterwards is laid again.
    projection->SimulateBulletTrajectory(from, {0, 0, 1});
    projection->SimulateTrajectory(ball, from, nudged);
    EXPECT_EQ(world.stepCount(), steps + 2 * projection->listCircle.size());
    EXPECT_NE(Dots().front(), from);
}
