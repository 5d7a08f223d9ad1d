// The prank objects: their kinds, the throw and its timed return, bullets, and the kinds with
// behaviour of their own.
#include <cmath>

#include "PrankFixture.h"
#include "platform/core/Time.h"
#include "platform/render/Outlines.h"
#include "player/OutlineA.h"
#include "player/SpecialItem.h"

using namespace prank;

namespace {

class ThrowableTest : public PrankTest {
protected:
    void SetUp() override {
        PrankTest::SetUp();
        pools = &Pools();
        Floor();
    }
    Ball* Take(ObjectType type, const Vector3& at) {
        Ball* b = pools->GetObject(type);
        b->transform().SetParent(nullptr, true);
        b->transform().position(at);
        b->isHitted = false;
        return b;
    }
    // Runs frames until `seconds` of game time have passed since `since`.
    void Until(double since, double seconds) {
        while (Time::time() < since + seconds - 1e-6) Frames(1);
    }
    ObjectPools* pools = nullptr;
};

}  // namespace

TEST_F(ThrowableTest, KindsAreClassifiedByHowTheyAreUsed) {
    struct Case {
        ObjectType type;
        bool straight, trajectory, dropable;
    };
    const Case cases[] = {
        {ObjectType::PaperBall, false, true, true},   {ObjectType::PaperClip, true, true, false},
        {ObjectType::Eraser, false, true, true},      {ObjectType::WaterBall, false, true, true},
        {ObjectType::Mouse, false, true, true},       {ObjectType::BeeHive, false, true, true},
        {ObjectType::ElectricGun, true, true, false}, {ObjectType::Diaper, false, false, false},
        {ObjectType::FireBox, false, false, false},   {ObjectType::Poison, false, true, true},
    };
    for (const Case& c : cases) {
        Ball* b = pools->GetObject(c.type);
        ASSERT_NE(b, nullptr) << ObjectTypeName(c.type);
        EXPECT_EQ(b->type, c.type);
        EXPECT_EQ(b->IsStraght(), c.straight) << ObjectTypeName(c.type);
        EXPECT_EQ(b->HaveTrajectory(), c.trajectory) << ObjectTypeName(c.type);
        EXPECT_EQ(b->IsDropable(), c.dropable) << ObjectTypeName(c.type);
    }
}

TEST_F(ThrowableTest, EachGunFiresItsOwnBulletAndEverythingElseThePlainOne) {
    for (int k = 0; k < kObjectTypeCount; ++k) {
        const auto type = static_cast<ObjectType>(k);
        Bullet* b = pools->GetBullet(type);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(dynamic_cast<LightningBullet*>(b) != nullptr, type == ObjectType::ElectricGun) << k;
        b->ReturnToPool();
    }
    // A scene without a pool for a kind hands out nothing rather than failing.
    pools->listPool.resize(3);
    EXPECT_EQ(pools->GetObject(ObjectType::Poison), nullptr);
}

TEST_F(ThrowableTest, ThrowIsAnImpulseOnTheBody) {
    Ball* b = Take(ObjectType::PaperBall, {0, 5, 0});
    b->body()->mass(0.1f);
    b->Throw({0.2f, 0, 0.4f}, false);
    Frames(1);
    // 0.1 kg: the impulse becomes 2 m/s sideways and 4 m/s forward (gravity only pulls down).
    const Vector3 v = b->body()->velocity();
    EXPECT_NEAR(v.x, 2.0f, 1e-3f);
    EXPECT_NEAR(v.z, 4.0f, 1e-3f);
    EXPECT_FALSE(b->body()->isKinematic());
}

TEST_F(ThrowableTest, AMissIsLoggedOnceAtThreeSecondsAndTheBallReturnsAtFifteen) {
    Ball* b = Take(ObjectType::PaperBall, {0, 1, 0});
    const double t0 = Time::time();
    b->Throw({0, 0, 3}, false);
    Until(t0, 2.9);
    EXPECT_EQ(analytics->Count("THROW_ARC_MISS"), 0);
    EXPECT_FALSE(b->isHitted);
    Until(t0, 3.05);
    EXPECT_EQ(analytics->Count("THROW_ARC_MISS"), 1);
    EXPECT_TRUE(b->isHitted) << "a ball past its live time can no longer score";
    Until(t0, 14.9);
    EXPECT_FALSE(InPool(*b)) << "it lies where it fell";
    Until(t0, 15.05);
    EXPECT_TRUE(InPool(*b));
    EXPECT_TRUE(b->body()->isKinematic());
    EXPECT_EQ(analytics->Count("THROW_ARC_MISS"), 1);
}

TEST_F(ThrowableTest, ABallThatScoredLogsNoMissAndIsCountedOnce) {
    Boss& teacher = Teacher({0, 0.9f, 2});
    Ball* b = Take(ObjectType::Eraser, {0, 1.2f, 0});
    b->damage = 7;
    b->Throw({0, 0.5f, 5}, false);  // 5 m/s straight at her
    Seconds(4);
    EXPECT_EQ(Points(), 7) << "one bounce or several, one hit";
    EXPECT_TRUE(b->isHitted);
    EXPECT_EQ(analytics->Count("THROW_ARC_MISS"), 0);
    EXPECT_EQ(analytics->Count("THROW_ARC_SUCCESS"), 1);
    EXPECT_EQ(audio->PlayCount("VaultDoor"), 1);
    EXPECT_EQ(audio->PlayCount("hit_paper"), 1) << "an eraser thuds like paper";
    (void)teacher;
}

TEST_F(ThrowableTest, ABulletFliesAtItsSpeedScoresOnlyForThreeSecondsAndReturnsAtFifteen) {
    Bullet* b = pools->GetBullet(ObjectType::PaperClip);
    b->transform().SetParent(nullptr, true);
    b->transform().position({0, 1, 0});
    const double t0 = Time::time();
    b->Shoot({0, 0, 1});
    Until(t0, 1.0);
    EXPECT_NEAR(b->transform().position().z, 3.0f, 0.06f);
    EXPECT_TRUE(b->isFlying);
    Until(t0, 2.9);
    EXPECT_FALSE(b->IsHitted);
    Until(t0, 3.05);
    EXPECT_TRUE(b->IsHitted);
    EXPECT_EQ(analytics->events().size(), 0u) << "a bullet's miss is not logged";
    Until(t0, 14.9);
    EXPECT_FALSE(InPool(*b));
    EXPECT_TRUE(b->isFlying) << "it keeps flying until it strikes something";
    Until(t0, 15.05);
    EXPECT_TRUE(InPool(*b));
}

TEST_F(ThrowableTest, FiredBulletsHitTheTeacherStopAtHerSurfaceAndStickToHer) {
    // Her front face at z = 1.22. Frames of one fixed step each: from the muzzle at z = 0.1 the
    // bullet is checked every 6 cm, and the check that finds her has it at 1.24, 2 cm inside her.
    constexpr float kFace = 1.22f;
    Boss& teacher = Teacher({0, 0.9f, kFace + 0.3f});
    GameObject& model = GameObject::Create("Model", &teacher.transform());
    teacher.model = &model.transform();
    // Seconds after firing: still out, back in the pool. The lightning bullet goes 1 s after it strikes
    // (about 0.36 s out), the plain one stays its full 15 s.
    struct Case {
        ObjectType gun;
        double stillOut, returned;
    };
    for (const Case c : {Case{ObjectType::PaperClip, 14.8, 15.1}, Case{ObjectType::ElectricGun, 1.2, 1.5}}) {
        const int before = Points();
        Ball* gun = Take(c.gun, {0, 1, 0});
        gun->damage = 3;
        gun->money = 2;
        const double t0 = Time::time();
        gun->DoAction({0, 0, 1}, false);
        while (Time::time() < t0 + 1.0 - 1e-6) Frames(1, Time::fixedDeltaTime());  // 3 m/s: about 0.4 s
        const int scored = Points() - before;
        EXPECT_EQ(scored, 3) << ObjectTypeName(c.gun);
        // Put back on her face.
        Bullet* stuck = model.transform().childCount() > 0 ? model.transform()
                                                                 .GetChild(model.transform().childCount() - 1)
                                                                 ->gameObject()
                                                                 .GetComponent<Bullet>()
                                                           : nullptr;
        ASSERT_NE(stuck, nullptr) << ObjectTypeName(c.gun);
        EXPECT_FALSE(stuck->isFlying);
        EXPECT_NEAR(stuck->transform().position().z, kFace, 0.005f) << ObjectTypeName(c.gun);
        // She walks off with it.
        teacher.transform().position({1, 0.9f, kFace + 0.3f});
        Frames(1);
        EXPECT_NEAR(stuck->transform().position().x, 1.0f, 1e-4f);
        if (auto* lightning = dynamic_cast<LightningBullet*>(stuck)) {
            EXPECT_TRUE(lightning->explosionFx->activeSelf());
        }
        Until(t0, c.stillOut);
        EXPECT_FALSE(InPool(*stuck)) << ObjectTypeName(c.gun);
        Until(t0, c.returned);
        EXPECT_TRUE(InPool(*stuck)) << ObjectTypeName(c.gun);
        teacher.transform().position({0, 0.9f, kFace + 0.3f});
        Seconds(3);  // her panic from the electric gun is not what this test looks at
        teacher.IsImmortal = false;
    }
}

TEST_F(ThrowableTest, ASpecialItemOutlinesItselfThroughItsMarker) {
    GameObject& shelf = GameObject::Create("BeeHiveShelf");
    SpecialItem& item = shelf.AddComponent<SpecialItem>();
    EXPECT_EQ(item.outline(), nullptr);
    GameObject& other = GameObject::Create("Poster");
    SpecialItem& marked = other.AddComponent<SpecialItem>();
    OutlineA& outline = other.AddComponent<OutlineA>();
    ASSERT_EQ(marked.outline(), &outline);
    outline.Register();
    EXPECT_TRUE(Outlines::Contains(other));
    outline.Unregister();
    EXPECT_FALSE(Outlines::Contains(other));
}
