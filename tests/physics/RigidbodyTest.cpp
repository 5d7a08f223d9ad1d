/*
 * Checks how a body moves and how it stays in step with its object's transform: falling, forces,
 * throwing, pushing, sleeping, teleports, constraints and compound shapes. The usual path is to
 * build objects, change them through the body or the transform, run fixed steps of 0.02 s and
 * compare with numbers worked out by hand. Those numbers depend on the step length and on the
 * order inside a step, where gravity changes the velocity before the velocity moves the body.
 * Loops that build at the same spot destroy their objects and run a frame before the next round.
 */
#include <cmath>

#include "PhysicsTestSupport.h"

namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, DroppedBallLandsOnTheGroundAndComesToRest) {
    Ground(0);
    GameObject& ball = Ball({0, 2, 0}, 0.25f);
    // Free fall covers about 0.44 m in this time, which leaves a margin over the 0.3 m asked for
    // below.
    Seconds(0.3f);
    EXPECT_LT(ball.transform().position().y, 2.f - 0.3f) << "it falls";
    Seconds(3.f);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f) << "resting on the top face";
    EXPECT_NEAR(glm::length(Body(ball).velocity()), 0.f, 0.05f);
    EXPECT_TRUE(Body(ball).IsSleeping()) << "a resting body goes to sleep";
}

TEST_F(RigidbodyTest, FreeFallFollowsGravityAndDragSlowsIt) {
    GameObject& free = Ball({0, 100, 0}, 0.1f, "free");
    GameObject& dragged = Ball({5, 100, 0}, 0.1f, "dragged");
    Body(dragged).drag(2.f);
    Steps(50);  // one second
    EXPECT_NEAR(Body(free).velocity().y, -9.81f, 0.05f);
    // Fixed steps fall a little further than the formula: 9.81 * 0.02 * 0.02 * (1 + 2 + ... + 50)
    // is about 5.00 m against 4.905 m, and the tolerance has to cover that gap.
    EXPECT_NEAR(free.transform().position().y, 100.f - 0.5f * 9.81f, 0.15f);
    // Each step damps the velocity it starts with by 1 / (1 + drag dt), then gravity adds g dt.
    float v = 0;
    for (int i = 0; i < 50; ++i) v = v / (1.f + 2.f * 0.02f) - 9.81f * 0.02f;
    // The loop above ends near -4.38 m/s.
    EXPECT_NEAR(Body(dragged).velocity().y, v, 1e-3f);
    EXPECT_GT(Body(dragged).velocity().y, -9.81f * 0.5f) << "well below free fall after a second";

    // Gravity is the game's to change, and a body may opt out of it.
    Physics::gravity({0, -1, 0});
    Body(dragged).useGravity(false);
    const float draggedBefore = Body(dragged).velocity().y;
    const float freeBefore = Body(free).velocity().y;
    Steps(1);
    // One step under the new gravity adds -1 * 0.02 to the velocity.
    EXPECT_NEAR(Body(free).velocity().y, freeBefore - 0.02f, 1e-4f);
    EXPECT_NEAR(Body(dragged).velocity().y, draggedBefore / (1.f + 2.f * 0.02f), 1e-4f) << "only drag acts";
}

// Impulse divides by mass (4 / 2 = 2) and VelocityChange does not (4). Force divides by mass and
// is spread over the step (100 / 2 * 0.02 = 1), while Acceleration is spread over the step alone
// (100 * 0.02 = 2).
TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        Vector3 input;
        float mass;
        float expectedVx;  // after one 0.02 s step, gravity off
    } cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, 2.f, 2.f},
        {ForceMode::VelocityChange, {4, 0, 0}, 2.f, 4.f},
        {ForceMode::Force, {100, 0, 0}, 2.f, 1.f},
        {ForceMode::Acceleration, {100, 0, 0}, 2.f, 2.f},
    };
    for (const Case& c : cases) {
        GameObject& b = Ball({0, 10, 0}, 0.1f, "b", c.mass);
        Body(b).useGravity(false);
        Body(b).AddForce(c.input, c.mode);  // before the body was ever simulated
        Steps(1);
        EXPECT_NEAR(Body(b).velocity().x, c.expectedVx, 1e-3f) << static_cast<int>(c.mode);
        // Back to rest, so the second push is measured alone. It would also show a force that was
        // wrongly carried over from the step before.
        Body(b).velocity(Vector3(0));
        Body(b).AddForce(c.input, c.mode);  // and once it is live
        Steps(1);
        EXPECT_NEAR(Body(b).velocity().x, c.expectedVx, 1e-3f) << static_cast<int>(c.mode) << " live";
        Destroy(b);
        Frames(1);
    }
}

TEST_F(RigidbodyTest, ThrowFromKinematicHoldGivesImpulseOverMass) {
    // How a held object is thrown: kinematic in the hand, then dynamic, at rest, plus an impulse.
    GameObject& hand = GameObject::Create("hand");
    hand.transform().position({0, 1, 0});
    GameObject& ball = Ball({0, 0, 0}, 0.05f, "ball", 0.5f);
    // With false the ball keeps its local position, so it moves to the hand at y = 1 instead of
    // staying at the origin.
    ball.transform().SetParent(&hand.transform(), false);
    Body(ball).isKinematic(true);
    Steps(3);
    ball.transform().SetParent(nullptr);
    Rigidbody& rb = Body(ball);
    rb.isKinematic(false);
    // The velocities are cleared before the impulse is added; the other way round the throw would
    // be wiped out.
    rb.velocity(Vector3(0));
    rb.angularVelocity(Vector3(0));
    rb.AddForce({0, 0, 10}, ForceMode::Impulse);
    // The impulse of 10 over a mass of 0.5 gives 20 m/s, which is 0.4 m in the one step below.
    EXPECT_NEAR(rb.velocity().z, 20.f, 1e-4f) << "reads back before the step";
    Steps(1);
    EXPECT_NEAR(rb.velocity().z, 20.f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().z, 20.f * 0.02f, 1e-3f);
    // Gravity already acts in this first step: the drop is its full velocity gain, 9.81 * 0.02,
    // times the step length.
    EXPECT_NEAR(ball.transform().position().y, 1.f - 9.81f * 0.02f * 0.02f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyParentedToAMoverFollowsItAndPushesADynamicBox) {
    Ground(0);
    GameObject& mover = GameObject::Create("mover");
    GameObject& paddle = Box({0, 0, 0}, {0.2f, 1, 2}, "paddle");
    paddle.transform().SetParent(&mover.transform(), false);
    // Half the paddle's height, so that its lower edge is level with the floor.
    paddle.transform().localPosition({0, 0.5f, 0});
    paddle.AddComponent<Rigidbody>().isKinematic(true);
    GameObject& crate = Box({1.f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, "crate");
    crate.AddComponent<Rigidbody>();
    Seconds(1.f);  // settle
    const float crateStart = crate.transform().position().x;
    for (int i = 0; i < 100; ++i) {
        mover.transform().position({0.02f * static_cast<float>(i), 0, 0});  // 1 m/s
        Steps(1);
    }
    EXPECT_NEAR(Body(paddle).position().x, mover.transform().position().x, 1e-4f)
        << "the body is where its transform is";
    // The last pass has i = 99, hence 0.02 * 99 = 1.98.
    EXPECT_NEAR(paddle.transform().position().x, 1.98f, 1e-4f);
    EXPECT_GT(crate.transform().position().x, crateStart + 0.6f) << "the crate was pushed ahead";
    // Touching, the centres are 0.1 + 0.25 = 0.35 apart; the limit of 0.3 leaves room for slight
    // overlap.
    EXPECT_GT(crate.transform().position().x, paddle.transform().position().x + 0.3f)
        << "and not passed through";
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastSmallBallAtAThinTarget) {
    // A paper ball at 40 m/s moves 0.8 m per step: more than the 0.3 m teacher is thick.
    for (bool continuous : {false, true}) {
        GameObject& wall = Box({0, 0, 2}, {2, 2, 0.3f}, "teacher");
        GameObject& ball = Ball({0, 0, 0}, 0.03f, "paper", 0.05f);
        Rigidbody& rb = Body(ball);
        rb.useGravity(false);
        if (continuous) rb.collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        // Attached before the ball is launched, so the first contact is recorded.
        ContactLog& log = Contacts(ball);
        rb.velocity({0, 0, 40});
        Steps(10);
        if (continuous) {
            EXPECT_LT(ball.transform().position().z, 2.f) << "stopped in front of the target";
            EXPECT_EQ(log.Count("CollisionEnter"), 1);
        } else {
            // The wall fills z = 1.85 to 2.15. Steps of 0.8 put the ball at 1.6 and then at 2.4,
            // so at no step does it overlap the wall.
            EXPECT_GT(ball.transform().position().z, 2.15f)
                << "without sweeping it tunnels (the case CCD is for)";
        }
        Destroy(ball);
        Destroy(wall);
        Frames(1);
    }
}

TEST_F(RigidbodyTest, ReEnabledBodyStartsAtItsTransformAtRest) {
    GameObject& ball = Ball({0, 10, 0}, 0.1f);
    Steps(25);
    // Makes sure there is real speed to lose: half a second of falling gives about 4.9 m/s.
    ASSERT_LT(Body(ball).velocity().y, -4.f);
    ball.SetActive(false);
    ball.transform().position({3, 20, 0});
    Steps(5);
    // Compared exactly, since nothing may write to the transform while the object is off.
    EXPECT_EQ(ball.transform().position(), Vector3(3, 20, 0)) << "an inactive body is not simulated";
    ball.SetActive(true);
    // Switching off and on drops the old speed, even before a step has run.
    EXPECT_EQ(Body(ball).velocity(), Vector3(0));
    Steps(1);
    EXPECT_NEAR(Body(ball).velocity().y, -9.81f * 0.02f, 1e-3f) << "falls from rest";
    EXPECT_NEAR(ball.transform().position().x, 3.f, 1e-4f);

    // A velocity set while it is off is kept.
    ball.SetActive(false);
    Body(ball).velocity({1, 0, 0});
    ball.SetActive(true);
    Steps(1);
    EXPECT_NEAR(Body(ball).velocity().x, 1.f, 1e-4f);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
    Ground(0);
    GameObject& ball = Ball({0, 0.25f, 0}, 0.25f);
    Seconds(3.f);
    ASSERT_TRUE(Body(ball).IsSleeping());
    // Written to the transform, not the body, while the body is asleep; the next step has to
    // notice the change and wake it.
    ball.transform().position({2, 5, 0});
    Steps(1);
    EXPECT_NEAR(ball.transform().position().x, 2.f, 1e-4f);
    EXPECT_LT(ball.transform().position().y, 5.f) << "woken and falling from the new place";
    EXPECT_FALSE(Body(ball).IsSleeping());
}

TEST_F(RigidbodyTest, FrozenRotationAndAxesHold) {
    Ground(0);
    GameObject& box = Box({0, 1, 0}, {0.5f, 0.5f, 0.5f}, "box");
    box.transform().eulerAngles({0, 0, 30});
    Rigidbody& rb = box.AddComponent<Rigidbody>();
    rb.freezeRotation(true);
    // Added to the flags already there instead of assigned alone, so the rotation freeze set above
    // is kept.
    rb.constraints(rb.constraints() | FreezePositionX);
    // Both velocities point along frozen directions on purpose. The tilted box also lands on an
    // edge, which would tip it over if it could turn.
    rb.angularVelocity({0, 0, 5});
    rb.velocity({3, 0, 0});
    Seconds(1.f);
    EXPECT_LT(quat::Angle(box.transform().rotation(), quat::Euler(0, 0, 30)), 0.01f);
    EXPECT_NEAR(box.transform().position().x, 0.f, 1e-4f);
}

TEST_F(RigidbodyTest, BadValuesAreReportedAndIgnored) {
    LogCapture logs;
    GameObject& ball = Ball({0, 1, 0});
    Rigidbody& rb = Body(ball);
    rb.mass(-2);
    rb.velocity({NAN, 0, 0});
    rb.AddForce({INFINITY, 0, 0});
    // The refused mass leaves the earlier value of 1 in place.
    EXPECT_EQ(rb.mass(), 1.f);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "mass"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "velocity is not finite"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "force is not finite"));
    Steps(2);
    EXPECT_TRUE(std::isfinite(ball.transform().position().x));
    EXPECT_NEAR(rb.velocity().x, 0.f, 1e-6f);

    // A bad value can also come in through the transform, past the body's own setters. It is
    // looked for after a step, and as an error instead of a warning.
    ball.transform().position({NAN, 0, 0});
    Steps(1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "not finite"));
}

TEST_F(RigidbodyTest, ChildCollidersMakeOneCompoundBody) {
    Ground(0);
    GameObject& dumbbell = GameObject::Create("dumbbell");
    dumbbell.transform().position({0, 2, 0});
    for (float x : {-0.5f, 0.5f}) {
        GameObject& end = GameObject::Create("end", &dumbbell.transform());
        end.transform().localPosition({x, 0, 0});
        end.AddComponent<SphereCollider>().radius(0.2f);
    }
    Rigidbody& rb = dumbbell.AddComponent<Rigidbody>();
    Seconds(3.f);
    EXPECT_NEAR(dumbbell.transform().position().y, 0.2f, 0.03f) << "both ends rest on the ground";
    std::vector<Collider*> colliders;
    dumbbell.GetComponentsInChildren(colliders);
    ASSERT_EQ(colliders.size(), 2u);
    for (Collider* c : colliders) EXPECT_EQ(c->attachedRigidbody(), &rb);

    // A static collider re-parented under the body becomes part of it, and static again when let go.
    GameObject& hat = Box({0, 3, 0}, {0.2f, 0.2f, 0.2f}, "Hat");
    Steps(1);
    EXPECT_EQ(hat.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    hat.transform().SetParent(&dumbbell.transform());
    // The step lets the physics side take up the new parent before the collider's owner is read.
    Steps(1);
    EXPECT_EQ(hat.GetComponent<Collider>()->attachedRigidbody(), &rb);
    hat.transform().SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(hat.GetComponent<Collider>()->attachedRigidbody(), nullptr);

    // Without the body the ends are static colliders where they stand.
    rb.enabled(false);
    Steps(1);
    for (Collider* c : colliders) EXPECT_EQ(c->attachedRigidbody(), nullptr);
    const Vector3 before = dumbbell.transform().position();
    Steps(20);
    // An exact match is right here, because without an enabled body nothing moves the object any
    // more.
    EXPECT_EQ(dumbbell.transform().position(), before);
}

// Runs once kinematic and once dynamic, since both must reach the target in exactly one step.
// Gravity is off so the dynamic box does not sink away from the expected point.
TEST_F(RigidbodyTest, MovePositionArrivesAtTheNextStep) {
    for (bool kinematic : {true, false}) {
        GameObject& box = Box({0, 5, 0}, {0.5f, 0.5f, 0.5f}, "box");
        Rigidbody& rb = box.AddComponent<Rigidbody>();
        rb.isKinematic(kinematic);
        rb.useGravity(false);
        Steps(1);
        rb.MovePosition({1, 5, 0});
        rb.MoveRotation(quat::Euler(0, 90, 0));
        EXPECT_EQ(rb.position(), Vector3(0, 5, 0)) << "not before the step";
        Steps(1);
        EXPECT_NEAR(glm::distance(rb.position(), Vector3(1, 5, 0)), 0.f, 1e-4f) << kinematic;
        EXPECT_NEAR(glm::distance(box.transform().position(), Vector3(1, 5, 0)), 0.f, 1e-4f);
        EXPECT_LT(quat::Angle(box.transform().rotation(), quat::Euler(0, 90, 0)), 0.05f);
        Destroy(box);
        Frames(1);
    }
}

TEST_F(RigidbodyTest, SleepHoldsABodyUntilWoken) {
    GameObject& ball = Ball({0, 5, 0}, 0.1f);
    Steps(1);
    Body(ball).Sleep();
    Steps(10);
    EXPECT_TRUE(Body(ball).IsSleeping());
    const float y = ball.transform().position().y;
    // The one step before sleeping drops the ball by about 4 mm, which the tolerance allows for.
    EXPECT_NEAR(y, 5.f, 0.01f);
    Body(ball).WakeUp();
    Steps(10);
    EXPECT_FALSE(Body(ball).IsSleeping());
    // Ten steps of falling from rest cover about 0.22 m, twice what is asked for.
    EXPECT_LT(ball.transform().position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, MovedStaticColliderIsFollowedAndWakesWhatRestsOnIt) {
    GameObject& shelf = Box({0, 0, 0}, {1, 0.2f, 1}, "Shelf");
    // Placed exactly at rest: the shelf's top is at 0.1 and the radius is 0.25.
    GameObject& ball = Ball({0, 0.35f, 0}, 0.25f);
    Seconds(3.f);
    ASSERT_TRUE(Body(ball).IsSleeping());
    shelf.transform().position({3, 0, 0});  // slid away from under the ball
    Steps(20);
    EXPECT_LT(ball.transform().position().y, 0.f) << "woken and fallen";
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({3, 5, 0}, vec::down, hit));
    EXPECT_EQ(hit.collider(), shelf.GetComponent<Collider>()) << "the shelf is where its transform put it";
    // From y = 5 down to the shelf's top at 0.1.
    EXPECT_NEAR(hit.distance(), 4.9f, 1e-3f);
}

TEST_F(RigidbodyTest, ScalingAnObjectResizesItsCollider) {
    GameObject& ground = Ground(0, {4, 1, 4});
    GameObject& pillar = Box({0, 0.5f, 0}, {1, 1, 1}, "Pillar");
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 5, 0}, vec::down, hit));
    // The pillar's top is at y = 1, so the ray travels 4. Scaled to 3 tall it reaches 0.5 + 1.5 =
    // 2, and the ray below travels 3.
    EXPECT_NEAR(hit.distance(), 4.f, 1e-3f);
    pillar.transform().localScale({1, 3, 1});
    world().SyncTransforms();  // queries see moved colliders after a step or an explicit sync
    ASSERT_TRUE(world().Raycast({0, 5, 0}, vec::down, hit));
    EXPECT_NEAR(hit.distance(), 3.f, 1e-3f) << "now 3 tall around y = 0.5";
    // A scaled dynamic sphere rests higher.
    GameObject& ball = Ball({1.5f, 1, 1.5f}, 0.1f);
    // The radius grows to 0.1 * 3 = 0.3, the height at which the centre must come to rest. At x =
    // z = 1.5 the ball lands beside the pillar and still on the 4 m ground.
    ball.transform().localScale({3, 3, 3});
    Seconds(2.f);
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.02f);
    (void)ground;
}

}  // namespace
