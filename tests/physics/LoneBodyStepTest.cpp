// A world holding one dynamic body steps it alone; the path must be the full step's to the bit,
// whatever the body does: a fast throw, spin with drag, frozen axes, forces, a compound shape, a
// teleport, falling asleep.
#include <cstring>
#include <ostream>

#include "PhysicsTestSupport.h"
#include "platform/core/SceneManager.h"

namespace {

// The state compared between the two sides after each step.
struct Snapshot {
    Vector3 position, velocity, angularVelocity;
    Quaternion rotation;
    bool sleeping;
};

// Compares bytes instead of using ==, so 0.0 and -0.0 count as different and two NaNs with the
// same bits count as equal. That is what following to the bit needs; a tolerance would hide a
// drift that grows later.
bool SameBits(const Snapshot& a, const Snapshot& b) {
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.position, b.position) && same(a.rotation, b.rotation) && same(a.velocity, b.velocity) &&
           same(a.angularVelocity, b.angularVelocity) && a.sleeping == b.sleeping;
}

std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
    auto v = [&os](const char* name, const auto& x) {
        os << name << " (" << x.x << ", " << x.y << ", " << x.z << ") ";
    };
    // Nine significant digits tell any two floats apart, so a difference in the last bit still
    // shows in the failure message.
    os.precision(9);
    v("at", s.position);
    v("velocity", s.velocity);
    v("spin", s.angularVelocity);
    return os << (s.sleeping ? "asleep" : "awake");
}

// One motion to replay on both sides. The two functions must do the same thing on every call,
// since they run once per side and any difference would look like a fault of the shortcut.
struct Case {
    const char* what;
    int steps;
    std::function<void(GameObject&)> build;         // shape, body settings, first push
    std::function<void(GameObject&, int)> perStep;  // before each step (may be empty)
    bool fallsAsleep = false;
};

class LoneBodyStepTest : public PhysicsTest {
protected:
    struct Side {
        Scene* scene;
        PhysicsWorld* world;
        GameObject* root;
    };
    // Gives each side a scene and physics world of its own, so the two bodies never meet and each
    // world really holds a single body.
    Side MakeSide(const char* name, bool shortcut) {
        Scene& s = SceneManager::CreateScene(name, true);
        PhysicsWorld& w = s.GetSystem<PhysicsWorld>();
        w.loneBodyShortcut(shortcut);
        return {&s, &w, &s.CreateGameObject("Root")};
    }
    static Snapshot Take(GameObject& g) {
        Rigidbody& rb = Body(g);
        return {g.transform().position(), rb.velocity(), rb.angularVelocity(), g.transform().rotation(),
                rb.IsSleeping()};
    }
};

// The parent puts the object into that side's scene, and so into its world.
GameObject& Thing(GameObject& root, Vector3 pos) {
    GameObject& g = GameObject::Create("Thing", &root.transform());
    g.transform().position(pos);
    return g;
}

// Builds the same body twice, steps one world with the shortcut and one without, and compares them
// after every step, so a failure names the first step at which they part.
TEST_F(LoneBodyStepTest, TheShortcutFollowsTheFullStepToTheBit) {
    const Case cases[] = {
        {"paper ball thrown fast, swept",
         30,
         [](GameObject& g) {
             g.AddComponent<SphereCollider>().radius(0.05f);
             Rigidbody& rb = g.AddComponent<Rigidbody>();
             rb.mass(0.1f);
             rb.angularDrag(0.5f);
             rb.collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
             // Over a mass of 0.1 this impulse gives (3, 9, 24) m/s. Along z that is 0.48 m per
             // step, several times the ball's 0.1 m diameter, so the sweep has work to do.
             rb.AddForce({0.3f, 0.9f, 2.4f}, ForceMode::Impulse);
         },
         {}},
        {"spinning box with drag",
         120,
         [](GameObject& g) {
             g.AddComponent<BoxCollider>().size({0.2f, 0.5f, 0.1f});
             Rigidbody& rb = g.AddComponent<Rigidbody>();
             rb.mass(0.4f);
             rb.drag(0.7f);
             rb.angularDrag(0.3f);
             rb.velocity({1, 4, -2});
             rb.angularVelocity({6, -2, 9});
         },
         {}},
        {"frozen axes under a steady push", 60,
         [](GameObject& g) {
             g.AddComponent<BoxCollider>().size({0.3f, 0.3f, 0.3f});
             Rigidbody& rb = g.AddComponent<Rigidbody>();
             rb.constraints(FreezePositionX | FreezeRotationY);
             // The spin has a part about the frozen y axis, and the force below has a part along
             // the frozen x axis, so both locks have something to hold against.
             rb.angularVelocity({2, 5, 1});
         },
         [](GameObject& g, int) {
             Body(g).AddForce({3, 1, -2});
             Body(g).AddTorque({0.1f, 0.2f, 0});
         }},
        {"compound of two children, teleported halfway", 60,
         [](GameObject& g) {
             GameObject& a = GameObject::Create("A", &g.transform());
             a.transform().localPosition({0.3f, 0, 0});
             a.AddComponent<SphereCollider>().radius(0.1f);
             GameObject& b = GameObject::Create("B", &g.transform());
             b.transform().localPosition({-0.2f, 0.1f, 0});
             b.AddComponent<BoxCollider>().size({0.1f, 0.4f, 0.1f});
             Rigidbody& rb = g.AddComponent<Rigidbody>();
             rb.velocity({0, 3, 1});
             rb.angularVelocity({0, 0, 4});
         },
         [](GameObject& g, int step) {
             // Steps 0 to 29 run undisturbed; the jump comes between two steps and changes pose
             // and velocity together.
             if (step != 30) return;
             g.transform().SetPositionAndRotation({2, 5, 1}, quat::Euler(10, 20, 30));
             Body(g).velocity({-1, 2, 0});
         }},
        {"drifting without gravity until it falls asleep",
         160,
         [](GameObject& g) {
             g.AddComponent<SphereCollider>().radius(0.2f);
             Rigidbody& rb = g.AddComponent<Rigidbody>();
             rb.useGravity(false);
             // Slow enough to count as resting in time: about 0.054 m/s, with 160 steps or 3.2 s
             // to fall asleep in.
             rb.velocity({0.05f, 0, 0.02f});
         },
         {},
         true},
    };
    int side = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string n = std::to_string(side++);
        Side quick = MakeSide(("Quick" + n).c_str(), true);
        Side full = MakeSide(("Full" + n).c_str(), false);
        GameObject& a = Thing(*quick.root, {0.5f, 1.2f, -0.3f});
        GameObject& b = Thing(*full.root, {0.5f, 1.2f, -0.3f});
        c.build(a);
        c.build(b);
        bool sleptOnce = false;
        for (int i = 0; i < c.steps; ++i) {
            // Calling an empty std::function throws, and several cases leave this one empty.
            if (c.perStep) {
                c.perStep(a, i);
                c.perStep(b, i);
            }
            quick.world->Simulate(0.02f);
            full.world->Simulate(0.02f);
            const Snapshot sa = Take(a), sb = Take(b);
            ASSERT_TRUE(SameBits(sa, sb)) << "step " << i << ": " << sa << "\n against " << sb;
            // Reading one side is enough, since the check above has already found both sleep flags
            // equal.
            sleptOnce |= sa.sleeping;
        }
        // The first step builds the body; every later one took the shortcut on one side only.
        EXPECT_GE(quick.world->loneBodySteps(), static_cast<uint64_t>(c.steps - 1));
        // Shows that the switch works. If this side took the shortcut too, the comparison would
        // set the shortcut against itself.
        EXPECT_EQ(full.world->loneBodySteps(), 0u);
        EXPECT_EQ(sleptOnce, c.fallsAsleep);
        SceneManager::UnloadScene(*quick.scene);
        SceneManager::UnloadScene(*full.scene);
    }
}

TEST_F(LoneBodyStepTest, ASecondObjectOrAnAbsurdSpeedTakesTheFullStep) {
    Side s = MakeSide("Sim", true);
    GameObject& g = Thing(*s.root, {0, 1, 0});
    g.AddComponent<SphereCollider>().radius(0.1f);
    g.AddComponent<Rigidbody>();
    // Two steps, because the first one builds the body and the second is the earliest that can
    // take the shortcut.
    s.world->Simulate(0.02f);
    s.world->Simulate(0.02f);
    const uint64_t alone = s.world->loneBodySteps();
    EXPECT_GE(alone, 1u);

    // The wall stands well away from the ball and is never touched; its presence alone must end
    // the shortcut.
    GameObject& wall = Thing(*s.root, {0, 0, 5});
    wall.AddComponent<BoxCollider>().size({4, 4, 0.2f});
    s.world->Simulate(0.02f);
    EXPECT_EQ(s.world->loneBodySteps(), alone) << "something to meet: the full step";
    wall.SetActive(false);
    s.world->Simulate(0.02f);
    EXPECT_EQ(s.world->loneBodySteps(), alone + 1) << "alone again";

    // At this speed the body covers two million metres in one step.
    Body(g).velocity({0, 0, 1e8f});
    s.world->Simulate(0.02f);
    EXPECT_EQ(s.world->loneBodySteps(), alone + 1) << "leaves the box check to the full step";

    // Queries see where the body got to, though the shortcut never told the broadphase.
    Body(g).velocity({0, 0, 0});
    g.transform().position({3, 3, 3});
    // The ball falls about 6 cm in these five steps, so the query must use the present place, not
    // the one set above. The wall is inactive and cannot add to the count.
    for (int i = 0; i < 5; ++i) s.world->Simulate(0.02f);
    std::vector<Collider*> found;
    EXPECT_EQ(s.world->OverlapSphere(g.transform().position(), 0.5f, found), 1);
}

}  // namespace
