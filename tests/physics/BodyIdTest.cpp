/*
 * Checks that body and collider handles keep pointing at the right object, or at nothing, as
 * bodies are destroyed, disabled or carried over a scene load. A handle pairs a slot index with a
 * generation, and FindBody must reject it when the slot has since been given to another body.
 * Handles are read after a step, once the body has joined its world.
 */
#include "PhysicsTestSupport.h"
#include "platform/core/SceneManager.h"

namespace {

using BodyIdTest = PhysicsTest;

TEST_F(BodyIdTest, ADestroyedBodysHandleStaysDeadWhenItsSlotIsReused) {
    GameObject& first = Ball({0, 5, 0}, 0.25f, "First");
    Steps(1);
    const BodyId body = Body(first).bodyId();
    const ColliderId collider = first.GetComponent<SphereCollider>()->colliderId();
    ASSERT_TRUE(body.valid());
    ASSERT_TRUE(collider.valid());
    EXPECT_EQ(world().FindBody(body), &Body(first));
    EXPECT_EQ(world().FindCollider(collider), first.GetComponent<SphereCollider>());

    // The step after Destroy lets the removal go through, so the slot is free before the second
    // ball asks for one.
    Destroy(first);
    Steps(1);
    EXPECT_EQ(world().FindBody(body), nullptr);
    EXPECT_EQ(world().FindCollider(collider), nullptr);

    GameObject& second = Ball({0, 5, 0}, 0.25f, "Second");
    Steps(1);
    const BodyId reused = Body(second).bodyId();
    EXPECT_EQ(reused.index, body.index) << "the freed slot is handed out again";
    EXPECT_NE(reused.generation, body.generation);
    EXPECT_EQ(world().FindBody(body), nullptr) << "the old handle does not reach the slot's new body";
    EXPECT_EQ(world().FindBody(reused), &Body(second));
    EXPECT_EQ(world().FindBody(BodyId{}), nullptr);
    // An index past any slot in use must be answered with null as well, even with a generation
    // that was once valid.
    EXPECT_EQ(world().FindBody(BodyId{body.index + 100, body.generation}), nullptr);
}

TEST_F(BodyIdTest, ADisabledBodyKeepsItsHandleAndComesBackOnIt) {
    GameObject& ball = Ball({0, 5, 0});
    Steps(1);
    const BodyId id = Body(ball).bodyId();
    ball.SetActive(false);
    // A disabled body leaves the count of simulated bodies but keeps its slot, unlike a destroyed
    // one, which is why the same handle is valid again later.
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(world().FindBody(id), &Body(ball)) << "its record waits for it";
    ball.SetActive(true);
    Steps(1);
    EXPECT_EQ(Body(ball).bodyId(), id);
    EXPECT_LT(ball.transform().position().y, 5.f);
}

TEST_F(BodyIdTest, HandlesFromAnUnloadedScenesWorldMatchNothingLater) {
    GameObject& ball = Ball({0, 5, 0}, 0.25f, "Old");
    Steps(1);
    const BodyId old = Body(ball).bodyId();
    engine->RegisterScene("Next", [](Scene& s) {
        GameObject& b = s.CreateGameObject("New");
        b.AddComponent<SphereCollider>();
        b.AddComponent<Rigidbody>();
    });
    scene = engine->LoadSceneNow("Next");
    Steps(1);
    ASSERT_EQ(world().bodyCount(), 1u);
    // Both worlds gave this slot to their first body, so the index alone cannot tell the two
    // handles apart.
    EXPECT_EQ(world().FindBody(old), nullptr) << "same slot, another world";
}

TEST_F(BodyIdTest, ADisabledBodyOutlivingItsWorldIsHarmlessAndStartsAfresh) {
    // Kept across a load while disabled: its record goes with the old scene's world.
    GameObject& ball = Ball({0, 5, 0}, 0.25f, "Keeper");
    Steps(1);
    const BodyId old = Body(ball).bodyId();
    ball.SetActive(false);
    const Vector3 left = ball.transform().position();
    DontDestroyOnLoad(ball);
    engine->RegisterScene("Next", [](Scene&) {});
    scene = engine->LoadSceneNow("Next");
    Steps(1);
    Rigidbody& rb = Body(ball);
    // The ball survives the load but the world that held its record does not, so its handle has to
    // turn invalid rather than dangle.
    EXPECT_FALSE(rb.bodyId().valid());
    // Nothing to reach: every call is remembered or ignored, none fails.
    rb.velocity({1, 0, 0});
    rb.AddForce({0, 10, 0}, ForceMode::Impulse);
    rb.AddTorque({0, 1, 0}, ForceMode::Force);
    rb.isKinematic(true);
    rb.isKinematic(false);
    rb.drag(0.5f);
    rb.constraints(FreezeRotation);
    rb.WakeUp();
    EXPECT_FALSE(rb.IsSleeping());
    // Without a body to ask, the position comes from the object's transform.
    EXPECT_EQ(rb.position(), left);

    ball.SetActive(true);
    Steps(1);
    // An object kept across loads belongs to the persistent scene, so it is simulated in that
    // scene's world and not in the one of the scene just loaded.
    PhysicsWorld& kept = SceneManager::persistentScene().GetSystem<PhysicsWorld>();
    EXPECT_EQ(kept.FindBody(rb.bodyId()), &rb);
    EXPECT_NE(rb.bodyId(), old);
    // Moving along x shows that the velocity set while disabled outlived the switch to kinematic
    // and back. Rising instead of falling shows the same for the impulse.
    EXPECT_GT(ball.transform().position().x, left.x) << "simulated again, with what it was told meanwhile";
    EXPECT_GT(ball.transform().position().y, left.y);
}

}  // namespace
