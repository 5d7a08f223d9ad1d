/*
 * Checks what rays and overlap queries report: which collider, at what distance, with which
 * normal, and how layer masks and trigger settings filter the result. Most tests look along +z at
 * the two walls set up by the fixture, while the shape tests build their own objects. Expected
 * numbers come from plain geometry, so moving or resizing a wall means working them out again.
 * Many queries run without a step after the objects are made, so new colliders must be visible at
 * once.
 */
#include <algorithm>

#include "PhysicsTestSupport.h"

namespace {

class QueryTest : public PhysicsTest {
protected:
    static constexpr int kNearLayer = 11;
    static constexpr int kHeadLayer = 12;

    // Two walls on the +z axis, the nearer one on a layer of its own; "Floor" holds nothing.
    void SetUp() override {
        PhysicsTest::SetUp();
        LayerMask::RegisterLayer(8, "Floor");
        LayerMask::RegisterLayer(kNearLayer, "NearWall");
        // Half of the 1 m thickness lies in front of the centre, so the faces that a ray from the
        // origin meets are at z = 4.5 and z = 9.5.
        near = &Box({0, 0, 5}, {2, 2, 1}, "Near");
        near->layer(kNearLayer);
        far = &Box({0, 0, 10}, {2, 2, 1}, "Far");
    }
    GameObject* near = nullptr;
    GameObject* far = nullptr;
};

TEST_F(QueryTest, RaycastHitsTheFirstColliderWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0.3f, 0.2f, 0}, {0, 0, 2}, hit)) << "the direction need not be unit length";
    EXPECT_EQ(hit.collider(), near->GetComponent<Collider>());
    EXPECT_EQ(hit.transform(), &near->transform());
    // The walls carry no Rigidbody, which is why the transform above is the collider's own.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // Measured in world units, not in multiples of the direction, whose length here is 2.
    EXPECT_NEAR(hit.distance(), 4.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.point(), Vector3(0.3f, 0.2f, 4.5f)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal(), Vector3(0, 0, -1)), 0.f, 1e-3f);

    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, vec::forward, hit)) << "the static form asks the active scene";
    EXPECT_FALSE(world().Raycast({0, 0, 0}, vec::forward, hit, 4.f)) << "too short";
    EXPECT_FALSE(world().Raycast({0, 0, 0}, vec::back, hit));
}

// The same ray under different masks. Near is on its own layer, so a mask of Default alone looks
// through it to Far, and a mask of 0 can match nothing.
TEST_F(QueryTest, RaycastRespectsLayerMasks) {
    struct Case {
        int mask;
        const char* expect;  // nullptr: no hit
    } cases[] = {
        {Physics::DefaultRaycastLayers, "Near"},
        {LayerMask::GetMask({"Default"}), "Far"},
        {LayerMask::GetMask({"NearWall"}), "Near"},
        {LayerMask::GetMask({"Floor"}), nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool hitSomething = world().Raycast({0, 0, 0}, vec::forward, hit, 100.f, c.mask);
        ASSERT_EQ(hitSomething, c.expect != nullptr) << c.mask;
        if (c.expect) {
            EXPECT_EQ(hit.collider()->gameObject().name(), c.expect);
        }
    }
    // The "Ignore Raycast" layer is left out of the default set.
    near->layer(Layers::IgnoreRaycast);
    // No step has run since the layer changed, so the query must see the new layer at once.
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 0, 0}, vec::forward, hit));
    EXPECT_EQ(hit.collider()->gameObject().name(), "Far");
}

TEST_F(QueryTest, TriggersAreHitOnlyWhenAskedFor) {
    // Its front face is at z = 1.5, ahead of both walls, so the nearest hit tells whether triggers
    // were counted.
    GameObject& zone = Box({0, 0, 2}, {2, 2, 1}, "Zone");
    zone.GetComponent<BoxCollider>()->isTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 0, 0}, vec::forward, hit));
    EXPECT_EQ(hit.collider()->gameObject().name(), "Zone") << "queries see triggers by default";
    ASSERT_TRUE(world().Raycast({0, 0, 0}, vec::forward, hit, 100.f, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider()->gameObject().name(), "Near");
    // Changes the default for queries that pass no choice of their own; the last query passes one
    // and it wins over this setting.
    Physics::queriesHitTriggers(false);
    ASSERT_TRUE(world().Raycast({0, 0, 0}, vec::forward, hit));
    EXPECT_EQ(hit.collider()->gameObject().name(), "Near");
    ASSERT_TRUE(world().Raycast({0, 0, 0}, vec::forward, hit, 100.f, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider()->gameObject().name(), "Zone");
}

// Each of these is answered with a plain miss. Line checks on length come in two forms, since an
// origin exactly on the wall's face could otherwise count as a hit at distance 0.
TEST_F(QueryTest, DegenerateRaysHitNothing) {
    LogCapture logs;
    RaycastHit hit;
    EXPECT_FALSE(world().Raycast({0, 0, 0}, vec::forward, hit, 0.f)) << "zero length";
    EXPECT_FALSE(world().Raycast({0, 0, 4.5f}, vec::forward, hit, 0.f)) << "zero length on a surface";
    EXPECT_FALSE(world().Raycast({0, 0, 0}, vec::zero, hit)) << "no direction";
    EXPECT_FALSE(world().Raycast({0, 0, 0}, vec::forward, hit, -3.f));
    EXPECT_FALSE(world().Raycast({NAN, 0, 0}, vec::forward, hit));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "not finite"));
}

TEST_F(QueryTest, RaycastAllReturnsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits;
    ASSERT_EQ(world().RaycastAll({0, 0, 0}, vec::forward, hits, 100.f, Physics::AllLayers), 2);
    EXPECT_EQ(hits[0].collider()->gameObject().name(), "Near");
    EXPECT_EQ(hits[1].collider()->gameObject().name(), "Far");
    EXPECT_NEAR(hits[1].distance(), 9.5f, 1e-3f);
    // Two colliders lie on the ray but there is room for one: the count returned is the number
    // stored, and the one kept is the nearest.
    std::array<RaycastHit, 1> one;
    ASSERT_EQ(world().RaycastNonAlloc({0, 0, 0}, vec::forward, one, 100.f, Physics::AllLayers), 1);
    EXPECT_EQ(one[0].collider()->gameObject().name(), "Near");
}

// Two child colliders belong to one body. A hit must name the child that was struck, while
// rigidbody and transform are those of the parent.
TEST_F(QueryTest, RaycastFindsTheRightChildOfACompoundBody) {
    GameObject& teacher = GameObject::Create("Teacher");
    teacher.transform().position({5, 0, 0});
    Rigidbody& rb = teacher.AddComponent<Rigidbody>();
    rb.isKinematic(true);
    GameObject& head = GameObject::Create("Head", &teacher.transform());
    head.transform().localPosition({0, 1.6f, 0});
    head.AddComponent<SphereCollider>().radius(0.2f);
    GameObject& body = GameObject::Create("Body", &teacher.transform());
    body.transform().localPosition({0, 0.8f, 0});
    body.AddComponent<CapsuleCollider>().height(1.4f);
    // A layer of its own lets the last query mask out the head while the capsule below it still
    // counts.
    head.layer(kHeadLayer);
    RaycastHit hit;
    // The head spans y = 1.4 to 1.8 and the capsule y = 0.1 to 1.5, so a ray at 1.6 meets the head
    // alone and one at 0.8 the capsule alone. The head's surface is at 5 - 0.2 = 4.8.
    ASSERT_TRUE(world().Raycast({0, 1.6f, 0}, vec::right, hit));
    EXPECT_EQ(hit.collider(), head.GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody(), &rb);
    EXPECT_EQ(hit.transform(), &teacher.transform()) << "the body's transform";
    EXPECT_NEAR(hit.distance(), 4.8f, 1e-3f);
    ASSERT_TRUE(world().Raycast({0, 0.8f, 0}, vec::right, hit));
    EXPECT_EQ(hit.collider(), body.GetComponent<Collider>());
    EXPECT_NEAR(hit.distance(), 4.5f, 1e-3f);
    // Masks apply collider by collider, not to the whole body.
    ASSERT_FALSE(world().Raycast({0, 1.6f, 0}, vec::right, hit, 100.f, ~(1 << kHeadLayer)));
}

TEST_F(QueryTest, OverlapSphereAndBoxFindTouchingColliders) {
    std::vector<Collider*> found;
    // A radius of 1 reaches z = 4, half a metre short of the wall.
    EXPECT_EQ(world().OverlapSphere({0, 0, 3}, 1.f, found), 0);
    EXPECT_EQ(world().OverlapSphere({0, 0, 3}, 1.6f, found), 1) << "reaches the near wall's face at z = 4.5";
    EXPECT_EQ(found[0], near->GetComponent<Collider>());
    // Covers z from -2.5 to 17.5 and so takes in both walls; the mask in the next query leaves
    // one.
    EXPECT_EQ(world().OverlapSphere({0, 0, 7.5f}, 10.f, found), 2);
    EXPECT_EQ(world().OverlapSphere({0, 0, 7.5f}, 10.f, found, LayerMask::GetMask({"NearWall"})), 1);
    EXPECT_EQ(world().OverlapSphere({0, 0, 5}, 0.1f, found), 1) << "wholly inside counts";

    // The second argument holds half extents: 3 + 1.4 = 4.4 stops short of the face at 4.5, and 3
    // + 1.6 = 4.6 reaches it.
    EXPECT_EQ(world().OverlapBox({0, 0, 3}, {0.5f, 0.5f, 1.4f}, quat::identity, found), 0);
    EXPECT_EQ(world().OverlapBox({0, 0, 3}, {0.5f, 0.5f, 1.6f}, quat::identity, found), 1);
    // Turned a quarter about y, the long side points along x and misses.
    EXPECT_EQ(world().OverlapBox({0, 0, 3}, {0.5f, 0.5f, 1.6f}, quat::Euler(0, 90, 0), found), 0);

    // A collider added this frame is found at once; a disabled one is not.
    GameObject& ball = Ball({0, 0, -3}, 0.5f);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, -3}, 0.1f, found), 1);
    EXPECT_EQ(found[0]->attachedRigidbody(), &Body(ball));
    ball.GetComponent<SphereCollider>()->enabled(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, -3}, 0.1f, found), 0);
}

// Fires one ray at one shape per case. For the off-axis sphere, x = 0.6 on a unit circle gives z =
// -0.8, so the distance is 5 - 0.8 = 4.2.
TEST_F(QueryTest, RaycastMeetsEachShapeExactly) {
    // The walls would spoil the cases that expect no hit: the ray that starts inside the sphere
    // would run on to Near.
    near->SetActive(false);
    far->SetActive(false);
    // These names hide the fixture's Box builder inside this test, so the loop puts its objects
    // together by hand.
    enum Kind { Sphere, Box, CapsuleY, CapsuleZ };
    struct Case {
        const char* what;
        Kind kind;
        // The direction must have unit length here, because the expected point is worked out as
        // from + dir * distance.
        Vector3 euler, scale, from, dir;
        float distance;  // < 0: no hit
        // Left at zero for the turned box, which is struck on an edge where two faces meet, and
        // for the misses.
        Vector3 normal;  // zero: not checked
    } cases[] = {
        {"sphere head-on", Sphere, {}, {1, 1, 1}, {0, 0, -5}, {0, 0, 1}, 4.f, {0, 0, -1}},
        {"sphere off-axis", Sphere, {}, {1, 1, 1}, {0.6f, 0, -5}, {0, 0, 1}, 4.2f, {0.6f, 0, -0.8f}},
        {"sphere from inside", Sphere, {}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, -1, {}},
        {"sphere missed", Sphere, {}, {1, 1, 1}, {1.1f, 0, -5}, {0, 0, 1}, -1, {}},
        {"box turned 45 meets its edge",
         Box,
         {0, 45, 0},
         {1, 1, 1},
         {0, 0, -5},
         {0, 0, 1},
         5.f - 1.41421f,
         {}},
        {"box scaled tall", Box, {}, {1, 3, 1}, {0, 5, 0}, {0, -1, 0}, 2.f, {0, 1, 0}},
        {"capsule cap from above", CapsuleY, {}, {1, 1, 1}, {0, 5, 0}, {0, -1, 0}, 4.f, {0, 1, 0}},
        {"capsule side", CapsuleY, {}, {1, 1, 1}, {-5, 0.2f, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
        {"capsule cap from the side",
         CapsuleY,
         {},
         {1, 1, 1},
         {-5, 0.9f, 0},
         {1, 0, 0},
         4.7f,
         {-0.6f, 0.8f, 0}},
        {"capsule along z", CapsuleZ, {}, {1, 1, 1}, {0, 0, -5}, {0, 0, 1}, 4.f, {0, 0, -1}},
        {"capsule laid down by rotation",
         CapsuleY,
         {0, 0, 90},
         {1, 1, 1},
         {5, 0, 0},
         {-1, 0, 0},
         4.f,
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        GameObject& go = GameObject::Create(c.what);
        // The pose is set before the collider is added, and no step or sync runs before the ray.
        go.transform().eulerAngles(c.euler);
        go.transform().localScale(c.scale);
        switch (c.kind) {
            case Sphere:
                go.AddComponent<SphereCollider>().radius(1.f);
                break;
            case Box:
                go.AddComponent<BoxCollider>().size({2, 2, 2});  // scaled tall: top face at y = 3
                break;
            case CapsuleY:
            case CapsuleZ: {
                auto& cap = go.AddComponent<CapsuleCollider>();
                // With height 2 the cap centres are at y = 0.5 and -0.5. A side ray at y = 0.9
                // passes 0.4 above the upper one, so it meets the cap at x = -0.3, which gives the
                // distance 4.7 and the normal (-0.6, 0.8, 0).
                cap.radius(0.5f);
                cap.height(2.f);
                cap.direction(c.kind == CapsuleZ ? 2 : 1);
                break;
            }
        }
        RaycastHit hit;
        const bool got = world().Raycast(c.from, c.dir, hit, 100.f);
        EXPECT_EQ(got, c.distance >= 0) << c.what;
        // An unexpected hit has already failed above, and a distance of -1 would only add
        // misleading failures.
        if (got && c.distance >= 0) {
            EXPECT_NEAR(hit.distance(), c.distance, 1e-3f) << c.what;
            EXPECT_NEAR(glm::distance(hit.point(), c.from + c.dir * c.distance), 0.f, 1e-3f) << c.what;
            if (c.normal != Vector3(0)) {
                EXPECT_NEAR(glm::distance(hit.normal(), c.normal), 0.f, 1e-3f) << c.what;
            }
        }
        // Every shape stands at the origin, so this one has to go before the next ray is fired.
        Destroy(go);
        Frames(1);
    }
}

// Runs without the fixture, on an engine and an empty scene of its own. Three colliders share one
// object, so its position and its scale of 2 apply to each of them.
TEST(ColliderGeometryTest, ClosestPointAndBounds) {
    Log::SetConsole(false);
    Engine engine;
    engine.RegisterScene("S", [](Scene&) {});
    engine.LoadSceneNow("S");
    GameObject& go = GameObject::Create("shape");
    go.transform().position({1, 2, 3});
    go.transform().localScale({2, 2, 2});
    auto& box = go.AddComponent<BoxCollider>();
    box.size({1, 2, 3});
    box.center({0.5f, 0, 0});
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.radius(0.5f);
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.radius(0.25f);
    capsule.height(2.f);
    capsule.direction(2);
    struct Case {
        Collider* c;
        // A query point inside the shape is its own closest point, as in the second box case.
        Vector3 query;
        Vector3 closest;
        Vector3 boundsMin, boundsMax;
    } cases[] = {
        // box: centre (2, 2, 3), half extents (1, 2, 3) after scaling
        {&box, {10, 2, 3}, {3, 2, 3}, {1, 0, 0}, {3, 4, 6}},
        {&box, {2, 2.5f, 3}, {2, 2.5f, 3}, {1, 0, 0}, {3, 4, 6}},
        // sphere: radius 1 at (1, 2, 3)
        {&sphere, {1, 12, 3}, {1, 3, 3}, {0, 1, 2}, {2, 3, 4}},
        // capsule along z: radius 0.5, total length 4 -> cap centres at z = 1.5 and 4.5
        {&capsule, {1, 2, 10}, {1, 2, 5}, {0.5f, 1.5f, 1}, {1.5f, 2.5f, 5}},
        {&capsule, {3, 2, 3}, {1.5f, 2, 3}, {0.5f, 1.5f, 1}, {1.5f, 2.5f, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(glm::distance(c.c->ClosestPoint(c.query), c.closest), 0.f, 1e-4f);
        const Bounds b = c.c->bounds();
        EXPECT_NEAR(glm::distance(b.min(), c.boundsMin), 0.f, 1e-4f);
        EXPECT_NEAR(glm::distance(b.max(), c.boundsMax), 0.f, 1e-4f);
    }
    // The scaled box measures (2, 4, 6), so a quarter turn about y swaps 2 and 6. No step runs in
    // between: the bounds follow the transform directly.
    go.transform().rotation(quat::Euler(0, 90, 0));  // the box's long z side now lies along x
    EXPECT_NEAR(box.bounds().size().x, 6.f, 1e-4f);
    EXPECT_NEAR(box.bounds().size().z, 2.f, 1e-4f);
}

}  // namespace
