/*
 * Checks which contact and trigger calls reach which objects, how often and in what order. Tests
 * set up bodies and colliders, hang a ContactLog on the objects of interest, run some steps and
 * compare the recorded sequence, written as the call's name and the other object's name. Further
 * tests change things while pairs are open, by destroying, deactivating or disabling one side, and
 * expect a pair that opened to close exactly once. Logs are attached before the contact they are
 * meant to see.
 */
#include "PhysicsTestSupport.h"

namespace {

// Adds nothing to the shared fixture and gives these tests a suite name of their own.
class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, LandingCallsEnterOnceOnBothSidesAndLeavingCallsExit) {
    // Re-adding the ground after the ball flips which side Bullet lists first: the normals and
    // velocities handed to each side must not depend on that.
    for (bool groundReadded : {false, true}) {
        GameObject& ground = Ground(0);
        GameObject& ball = Ball({0, 1, 0}, 0.25f);
        // The step puts both objects into the world first, and turning the collider off and on
        // then takes the ground out and adds it again behind the ball. The logs are attached
        // afterwards, so they see nothing of this.
        if (groundReadded) {
            Steps(1);
            ground.GetComponent<Collider>()->enabled(false);
            ground.GetComponent<Collider>()->enabled(true);
        }
        ContactLog& groundLog = Contacts(ground);
        ContactLog& ballLog = Contacts(ball);
        Seconds(2.f);
        // Two seconds cover the fall and a long rest on the ground, so a call repeated while
        // touching would show up as an extra entry.
        ASSERT_EQ(ballLog.Sequence(), std::vector<std::string>{"CollisionEnter:Ground"})
            << "resting: no repeats";
        ASSERT_EQ(groundLog.Sequence(), std::vector<std::string>{"CollisionEnter:Ball"});

        const ContactLog::Entry& hit = ballLog.entries[0];
        EXPECT_GE(hit.contacts, 1);
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f) << "the ball is told the normal pointing at it";
        EXPECT_NEAR(groundLog.entries[0].normal.y, -1.f, 1e-3f);
        // Fell 0.75 m: about 3.8 m/s at impact; seen from the ball the ground comes up.
        EXPECT_NEAR(hit.relativeVelocity.y, 3.8f, 0.3f);
        EXPECT_NEAR(groundLog.entries[0].relativeVelocity.y, -3.8f, 0.3f);

        // A velocity change ignores mass, so the ball leaves at 6 m/s and is clear of the ground
        // within the five steps.
        Body(ball).AddForce({0, 6, 0}, ForceMode::VelocityChange);
        Steps(5);
        EXPECT_EQ(ballLog.Sequence(),
                  (std::vector<std::string>{"CollisionEnter:Ground", "CollisionExit:Ground"}));
        EXPECT_EQ(groundLog.Sequence(),
                  (std::vector<std::string>{"CollisionEnter:Ball", "CollisionExit:Ball"}));
        Destroy(ground);
        Destroy(ball);
        // Destroyed objects go at the end of the frame. Without it the first round's ground would
        // still be there when the second round builds its own.
        Frames(1);
    }
}

TEST_F(ContactTest, CollisionReportsTheBodysObjectWhenTheColliderIsOnAChild) {
    Ground(0);
    GameObject& teacher = GameObject::Create("Teacher");
    teacher.transform().position({0, 1, 0});
    teacher.AddComponent<Rigidbody>();
    GameObject& hip = GameObject::Create("Hip", &teacher.transform());
    // The body's own object has no collider, so whatever it hears must have come through the
    // child. The box has 0.75 m to fall, which takes about 0.4 s of the second simulated.
    hip.AddComponent<BoxCollider>().size({0.5f, 0.5f, 0.5f});
    ContactLog& onBody = Contacts(teacher);
    ContactLog& onCollider = Contacts(hip);
    ContactLog& onGround = Contacts(*scene->Find("Ground"));
    Seconds(1.f);
    EXPECT_EQ(onBody.Count("CollisionEnter"), 1) << "the body's object hears its colliders' contacts";
    EXPECT_EQ(onCollider.Count("CollisionEnter"), 1);
    ASSERT_EQ(onGround.entries.size(), 1u);
    EXPECT_EQ(onGround.entries[0].other, "Teacher") << "the other side is the body's object";
}

TEST_F(ContactTest, TriggerReportsOverlapAndDoesNotBlock) {
    GameObject& zone = Box({0, 0, 0}, {2, 2, 2}, "Zone");
    zone.GetComponent<BoxCollider>()->isTrigger(true);
    GameObject& ball = Ball({0, 3, 0}, 0.2f);
    ContactLog& zoneLog = Contacts(zone);
    ContactLog& ballLog = Contacts(ball);
    // The zone spans y from -1 to 1, so the ball enters at about 1.2 and leaves at about -1.2. In
    // 1.5 s of free fall it drops about 11 m, which gives time for both calls.
    Seconds(1.5f);
    EXPECT_LT(ball.transform().position().y, -3.f) << "fell straight through";
    EXPECT_EQ(zoneLog.Sequence(), (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    EXPECT_EQ(ballLog.Sequence(), (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    EXPECT_EQ(zoneLog.Count("CollisionEnter"), 0);
}

TEST_F(ContactTest, KinematicTriggerMovedByCodeMeetsAStaticTarget) {
    // A bullet: kinematic body, trigger collider, moved by its own code each frame.
    GameObject& target = Box({0, 0, 3}, {1, 1, 0.3f}, "Teacher");
    GameObject& bullet = Box({0, 0, 0}, {0.05f, 0.05f, 0.2f}, "Bullet");
    bullet.GetComponent<BoxCollider>()->isTrigger(true);
    bullet.AddComponent<Rigidbody>().isKinematic(true);
    ContactLog& targetLog = Contacts(target);
    ContactLog& bulletLog = Contacts(bullet);
    // Forty moves of 0.1 m take the bullet from z = 0 to z = 4. It overlaps the target while its
    // centre is between 2.75 and 3.25, a stretch of several moves, so it cannot jump over the
    // target between two steps.
    for (int i = 0; i < 40; ++i) {
        bullet.transform().Translate({0, 0, 0.1f});
        Steps(1);
    }
    EXPECT_EQ(targetLog.Sequence(), (std::vector<std::string>{"TriggerEnter:Bullet", "TriggerExit:Bullet"}));
    EXPECT_EQ(bulletLog.Count("TriggerEnter"), 1);
}

TEST_F(ContactTest, StaticTriggerIgnoresStaticColliders) {
    GameObject& zone = Box({0, 0, 0}, {2, 2, 2}, "Zone");
    zone.GetComponent<BoxCollider>()->isTrigger(true);
    // The desk lies wholly inside the zone, so the overlap is there from the start. What is
    // lacking is a Rigidbody on either side, which the bullet in the previous test had.
    Box({0, 0, 0}, {1, 1, 1}, "Desk");
    ContactLog& log = Contacts(zone);
    Steps(5);
    EXPECT_TRUE(log.entries.empty()) << "nothing with a body is involved";
}

TEST_F(ContactTest, HandlersMayDestroyOrDeactivateTheOtherSide) {
    enum class Action { Destroy, Deactivate, DestroySelf };
    for (Action action : {Action::Destroy, Action::Deactivate, Action::DestroySelf}) {
        GameObject& teacher = Box({0, 0, 0}, {1, 1, 1}, "Teacher");
        GameObject& ball = Ball({0, 1.5f, 0}, 0.2f, "Ball");
        Ball({0.1f, 2.5f, 0}, 0.2f, "Second");  // lands on the first while it goes
        ContactLog& log = Contacts(teacher);
        // A Ref reads as false once its object is destroyed, so it can be tested after the run
        // where a plain reference could not.
        Ref<GameObject> ballRef(ball);
        log.onCollisionEnter = [&, action](const Collision& c) {
            GameObject* other = c.gameObject();
            ASSERT_NE(other, nullptr);
            // The second ball may set off this handler too, and it must be left alone so that the
            // checks concern one pair.
            if (other->name() != "Ball") return;
            if (action == Action::Destroy) Destroy(other);
            if (action == Action::Deactivate) other->SetActive(false);
            // Here the object whose handler is running destroys itself, taking the log along with
            // it.
            if (action == Action::DestroySelf) Destroy(teacher);
        };
        Seconds(1.5f);
        if (action == Action::Destroy) {
            EXPECT_FALSE(ballRef);
        } else if (action == Action::Deactivate) {
            EXPECT_FALSE(ballRef->activeInHierarchy());
        }
        // The log is a component of the teacher, so after DestroySelf it no longer exists and must
        // not be read.
        if (action != Action::DestroySelf) {
            // The second ball may land on the teacher too; the first ball's pair opens and closes once.
            std::vector<std::string> ballCalls;
            for (const std::string& s : log.Sequence())
                if (s.ends_with(":Ball")) ballCalls.push_back(s);
            EXPECT_EQ(ballCalls, (std::vector<std::string>{"CollisionEnter:Ball", "CollisionExit:Ball"}));
        }
        // Clearing every root also removes the second ball and whatever the action left behind, so
        // the next round does not find two objects named Ball.
        for (GameObject* root : scene->GetRootGameObjects()) Destroy(root);
        Frames(1);
    }
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsAndStopsNewOnes) {
    GameObject& ground = Ground(0);
    GameObject& ball = Ball({0, 0.25f, 0}, 0.25f);
    ContactLog& groundLog = Contacts(ground);
    ContactLog& ballLog = Contacts(ball);
    Steps(10);
    ASSERT_EQ(groundLog.Count("CollisionEnter"), 1);
    ball.GetComponent<SphereCollider>()->enabled(false);
    // No step runs between disabling the collider and this check, so the exit has to be delivered
    // from within the enabled call.
    EXPECT_EQ(groundLog.Sequence(), (std::vector<std::string>{"CollisionEnter:Ball", "CollisionExit:Ball"}))
        << "exit is reported at once";
    EXPECT_EQ(ballLog.Count("CollisionExit"), 1) << "the ball's object is still active and hears it too";
    Steps(20);
    EXPECT_LT(ball.transform().position().y, 0.f) << "a body without colliders falls through";
    // Still two entries after the fall: sinking through the ground without a collider opens no new
    // pair.
    EXPECT_EQ(groundLog.entries.size(), 2u);
}

TEST_F(ContactTest, DestroyedObjectEndsItsPairsWithoutBeingCalled) {
    GameObject& ground = Ground(0);
    GameObject& ball = Ball({0, 0.25f, 0}, 0.25f);
    ContactLog& groundLog = Contacts(ground);
    Steps(5);
    ASSERT_EQ(groundLog.Count("CollisionEnter"), 1);
    struct Tattler : Component {
        // The count lives in the test and is reached by pointer, because the component is gone by
        // the time it is read.
        int* calls;
        explicit Tattler(int* c) : calls(c) {}
        void OnCollisionExit(const Collision&) override { ++*calls; }
    };
    int ballExits = 0;
    // Added after the landing, when the pair is already open, so an exit is the one call it could
    // receive.
    ball.AddComponent<Tattler>(&ballExits);
    Destroy(ball);
    Frames(1);
    EXPECT_EQ(groundLog.Sequence(), (std::vector<std::string>{"CollisionEnter:Ball", "CollisionExit:Ball"}));
    EXPECT_EQ(ballExits, 0) << "the destroyed side is not called";
    // The pair must also leave the world's own list, or a later step could still refer to the
    // destroyed ball.
    EXPECT_EQ(world().touchingPairCount(), 0u);
}

TEST_F(ContactTest, IgnoredLayersPassThroughAndReportNothing) {
    constexpr int kGroundLayer = 8, kBallLayer = 11;
    GameObject& ground = Ground(0);
    ground.layer(kGroundLayer);
    GameObject& ball = Ball({0, 1, 0}, 0.2f);
    ball.layer(kBallLayer);
    ContactLog& log = Contacts(ground);
    Physics::IgnoreLayerCollision(kGroundLayer, kBallLayer);
    // Asked with the layers in the opposite order from the call above.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kBallLayer, kGroundLayer))
        << "the matrix is symmetric";
    Seconds(1.f);
    EXPECT_LT(ball.transform().position().y, -0.5f);
    EXPECT_TRUE(log.entries.empty());

    // Changing the ball's layer at run time takes effect at the next step.
    ball.transform().position({0, 1, 0});
    // A second of free fall leaves the ball at nearly 10 m/s downwards. Moving the transform does
    // not clear that, so it is zeroed to make the second drop start from rest.
    Body(ball).velocity(Vector3(0));
    ball.layer(Layers::Default);
    Seconds(1.f);
    EXPECT_NEAR(ball.transform().position().y, 0.2f, 0.03f);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
}

TEST_F(ContactTest, TriggerOnAChildRidesWithItsBody) {
    // A water balloon's splash sensor: a trigger child of a falling body.
    GameObject& balloon = Ball({0, 3, 0}, 0.2f, "Balloon");
    GameObject& sensor = GameObject::Create("Sensor", &balloon.transform());
    auto& sphere = sensor.AddComponent<SphereCollider>();
    // The sensor reaches 0.3 m beyond the ball's own 0.2 m radius, so it touches the ground while
    // the ball's centre is still at 0.5 m. That is why the trigger call comes before the
    // collision.
    sphere.radius(0.5f);
    sphere.isTrigger(true);
    GameObject& ground = Ground(0);
    ContactLog& groundLog = Contacts(ground);
    ContactLog& balloonLog = Contacts(balloon);
    Seconds(2.f);
    EXPECT_EQ(sphere.attachedRigidbody(), &Body(balloon));
    EXPECT_NEAR(balloon.transform().position().y, 0.2f, 0.02f) << "the trigger does not hold the body up";
    // At rest the sensor stays sunk in the ground, and this must not produce further enter calls.
    EXPECT_EQ(groundLog.Count("TriggerEnter"), 1) << "the sensor reached the ground first";
    EXPECT_EQ(groundLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(balloonLog.Count("TriggerEnter"), 1) << "the body's object hears its trigger child";
    EXPECT_EQ(balloonLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(balloonLog.Sequence().front(), "TriggerEnter:Ground");
}

TEST_F(ContactTest, DisabledComponentsStillHearContacts) {
    // Contact calls reach a component whether or not it is enabled (enabling only gates its
    // updates).
    GameObject& ground = Ground(0);
    ContactLog& log = Contacts(ground);
    log.enabled(false);
    // The ball starts 0.25 m clear of the ground, so the contact opens after the log has been
    // disabled.
    Ball({0, 0.5f, 0}, 0.25f);
    Steps(30);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
}

}  // namespace
