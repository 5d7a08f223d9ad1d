// A body switched between kinematic and dynamic stays the same Bullet body: its contacts must come
// and go as if it had been made afresh, and switching (or a pooled object leaving and rejoining
// the world, even the first time) must not touch the heap once warmed up.
#include <algorithm>

#include "PhysicsTestSupport.h"
#include "support/AllocationCounter.h"

namespace {

class BodyKindTest : public PhysicsTest {};

TEST_F(BodyKindTest, ABodySwitchedInPlaceMeetsWhatItTouchesAsAFreshOneWould) {
    GameObject& floor = Ground(0);
    GameObject& ball = Ball({0, 0.25f, 0}, 0.25f);
    Rigidbody& rb = Body(ball);
    rb.isKinematic(true);  // held resting on the floor: kinematic against static meets nothing
    Steps(10);
    ContactLog& log = Contacts(floor);
    EXPECT_TRUE(log.entries.empty());

    rb.isKinematic(false);
    float lowest = ball.transform().position().y;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        lowest = std::min(lowest, ball.transform().position().y);
    }
    EXPECT_GT(lowest, 0.25f - 0.01f) << "let go on the floor, it stands on it at once";
    EXPECT_EQ(log.Count("CollisionEnter"), 1);

    rb.isKinematic(true);
    Steps(2);
    EXPECT_EQ(log.Count("CollisionExit"), 1) << "taken up again, it leaves the floor's contacts";
    Steps(10);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);

    rb.isKinematic(false);
    Steps(5);
    EXPECT_EQ(log.Count("CollisionEnter"), 2);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.01f);
}

TEST_F(BodyKindTest, SwitchingAndRejoiningTheWorldAllocateNothingOnceWarm) {
    if (!alloc_counter::Available()) GTEST_SKIP() << "no allocation counter in this build";
    Ground(0);
    GameObject& held = Ball({0, 0.3f, 0}, 0.1f, "Held");
    GameObject& pooled = Ball({1, 0.3f, 0}, 0.1f, "Pooled");
    GameObject::Create("Sensor", &pooled.transform()).AddComponent<SphereCollider>().isTrigger(true);
    GameObject& box = Box({-1, 0.3f, 0}, {0.2f, 0.2f, 0.2f}, "Box");
    box.AddComponent<Rigidbody>();
    // What a throw does to the held ball and what a pool does to its idle copies, over and over.
    auto round = [&](int i) {
        Rigidbody& rb = Body(held);
        rb.velocity(Vector3(0));
        rb.isKinematic(true);
        held.transform().position({0, 0.3f, 0});
        Steps(2);
        rb.isKinematic(false);
        rb.AddForce({0.2f, 1.5f, 0}, ForceMode::Impulse);
        pooled.SetActive(i % 2 == 0);
        box.layer(i % 3 == 0 ? Layers::IgnoreRaycast : Layers::Default);
        Steps(20);
    };
    // Another copy of the pooled one, made and put away at once, before any step built it.
    GameObject& spare = Ball({2, 0.3f, 0}, 0.1f, "Spare");
    GameObject::Create("Sensor", &spare.transform()).AddComponent<SphereCollider>().isTrigger(true);
    spare.SetActive(false);
    for (int i = 0; i < 20; ++i) round(i);
    alloc_counter::Begin();
    for (int i = 20; i < 60; ++i) round(i);
    pooled.SetActive(false);  // the spare takes its place: no more objects than the world has held
    spare.SetActive(true);
    Steps(5);
    EXPECT_EQ(alloc_counter::End(), 0);
    EXPECT_LT(spare.transform().position().y, 0.3f) << "taken out, it fell";
    EXPECT_GT(held.transform().position().y, 0.05f) << "the rounds really threw it";
}

}  // namespace
