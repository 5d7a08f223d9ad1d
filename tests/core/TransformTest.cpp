/*
 * Places game objects through their transforms and checks axes, parenting and world matrices
 * against values worked out by hand or with glm. Most checks go through ExpectNear, which allows a
 * small error per component; the last test compares matrices exactly.
 */
#include <cmath>

#include "support/EngineTest.h"

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
using TransformTest = EngineTest;
}  // namespace

TEST_F(TransformTest, AxesFollowTheGameConvention) {
    GameObject& go = GameObject::Create("a");
    go.transform().eulerAngles({0, 90, 0});
    ExpectNear(go.transform().forward(), vec::right);
    go.transform().eulerAngles({90, 0, 0});
    ExpectNear(go.transform().forward(), vec::down);
    // Euler angles read back as they were set.
    const Vector3 cases[] = {{10, 20, 30}, {350, 45, 0}, {0, 270, 15}};
    for (const Vector3& e : cases) {
        // The values 350 and 270 must come back as such, not as -10 and -90.
        go.transform().eulerAngles(e);
        ExpectNear(go.transform().eulerAngles(), e, 1e-2f);
    }
    go.transform().LookAt(Vector3(0, 0, -5));
    ExpectNear(go.transform().forward(), vec::back);
}

TEST_F(TransformTest, ParentingKeepsWorldOrLocalPlacement) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().position({10, 0, 0});
    parent.transform().eulerAngles({0, 90, 0});
    parent.transform().localScale({2, 2, 2});

    GameObject& a = GameObject::Create("a");
    a.transform().position({10, 0, 5});
    a.transform().SetParent(&parent.transform(), true);
    ExpectNear(a.transform().position(), {10, 0, 5});
    // The world offset from the parent is 5 along +z. With the parent turned by 90 degrees that is
    // its local -x, and its scale of 2 halves the length: -2.5.
    ExpectNear(a.transform().localPosition(), {-2.5f, 0, 0});

    GameObject& b = GameObject::Create("b");
    b.transform().localPosition({1, 0, 0});
    b.transform().SetParent(&parent.transform(), false);
    ExpectNear(b.transform().localPosition(), {1, 0, 0});
    // One unit along local x, doubled by the parent's scale, gives 2 along world -z from (10, 0,
    // 0).
    ExpectNear(b.transform().position(), {10, 0, -2});  // parent's right is world -z

    parent.transform().position({0, 0, 0});
    ExpectNear(b.transform().position(), {0, 0, -2});  // children follow their parent
    EXPECT_EQ(parent.transform().Find("b"), &b.transform());
    EXPECT_EQ(parent.transform().Find("missing"), nullptr);
}

TEST_F(TransformTest, WorldMatrixIsTheProductOfTranslationRotationAndScaleDownTheChain) {
    struct Placement {
        Vector3 position, euler, scale;
    };
    // Rotation under uneven scale shears, and the last link mirrors x. A single position, rotation
    // and scale cannot hold such a result, so the matrices themselves must be multiplied.
    const Placement chain[] = {{{3, -1, 2}, {10, 20, 30}, {1, 2, 0.5f}},
                               {{0.25f, 4, -7}, {-80, 5, 170}, {3, 0.2f, 1}},
                               {{-1, 0.5f, 0}, {0, 90, 0}, {-1, 1, 1}}};
    Transform* parent = nullptr;
    Matrix4x4 expected(1.0f);
    for (const Placement& p : chain) {
        Transform& t = GameObject::Create("link", parent).transform();
        t.localPosition(p.position);
        t.localEulerAngles(p.euler);
        t.localScale(p.scale);
        // The parent's product stands on the left; within a link, scale applies first, then
        // rotation, then translation. The rotation is read back from the transform, so the test
        // does not depend on the Euler order.
        expected = expected * (glm::translate(Matrix4x4(1.f), p.position) *
                               glm::mat4_cast(t.localRotation()) * glm::scale(Matrix4x4(1.f), p.scale));
        // Exact equality works only while both sides multiply in the same order, as float products
        // round differently when regrouped.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(t.localToWorldMatrix()[c][r], expected[c][r]) << c << "," << r;
        parent = &t;
    }
}
