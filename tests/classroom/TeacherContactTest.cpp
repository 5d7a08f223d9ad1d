// Real objects striking the teacher's collider: thrown balls and fired bullets.
#include "TeacherTest.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {
// The helpers only launch an object; nothing has struck her when they return. A test then has to
// run simulated time, either until the object's hit flag is set or for a span longer than the
// flight.
class TeacherContactTest : public TeacherTest {
protected:
    // A dynamic ball launched at the teacher from 1.5 m in front of her.
    Ball& Throw(Student* owner, int damage, int money) {
        Ball& ball = MakeBall(ObjectType::PaperBall, owner, damage, money);
        // The ball starts 1.5 m off along z and flies at 6 m/s towards +z, so it covers the gap in
        // about 0.25 s, well inside the 1 s the tests wait.
        ball.transform().position(kTeachingPos + Vector3(0, 1, -1.5f));
        auto& body = ball.gameObject().AddComponent<Rigidbody>();
        body.mass(0.1f);
        // Gravity would pull the ball about 0.3 m down over that flight; without it the ball stays
        // level.
        body.useGravity(false);
        ball.gameObject().AddComponent<SphereCollider>().radius(0.05f);
        body.velocity({0, 0, 6});
        return ball;
    }
    Bullet& Fire(Student* owner, int damage, int money) {
        GameObject& go = GameObject::Create("Bullet");
        go.tag("Bullet");
        go.transform().position(kTeachingPos + Vector3(0, 1, -1.f));
        auto& body = go.AddComponent<Rigidbody>();
        // Forces and contacts don't move a kinematic body, so the flight comes from speed and
        // Shoot: 1 m at 5 m/s takes about 0.2 s.
        body.isKinematic(true);
        auto& collider = go.AddComponent<SphereCollider>();
        collider.radius(0.05f);
        collider.isTrigger(true);
        Bullet& bullet = go.AddComponent<Bullet>();
        bullet.owner = owner;
        bullet.dame = damage;
        bullet.money = money;
        bullet.speed = 5;
        bullet.Shoot({0, 0, 1});
        return bullet;
    }
};
}  // namespace

TEST_F(TeacherContactTest, ThePlayersBallScoresAndItsCoinsFlyIntoTheBalance) {
    Prefs::SAVE_MONEY(10);
    Frames(1);
    // Cleared after the first frame, so sounds made while the scene starts don't enter the counts
    // below.
    audio->ClearRecords();
    Ball& ball = Throw(player, 12, 30);
    ASSERT_TRUE(RunUntil([&] { return ball.isHitted; }, 1.f));
    EXPECT_EQ(gm->currentPoint, 12);
    EXPECT_EQ(audio->PlayCount("VaultDoor"), 1);
    EXPECT_EQ(audio->PlayCount("hit_paper"), 1);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 10) << "the coins still have to reach the counter";
    Seconds(1.f);
    // The 10 saved before plus the ball's 30.
    EXPECT_EQ(Prefs::SAVE_MONEY(), 40);
    EXPECT_EQ(audio->PlayCount(StringConst::SOUND_COIN_IN), 6);
    EXPECT_EQ(audio->PlayCount("VaultDoor"), 1) << "bouncing on her counts once";
    EXPECT_EQ(audio->PlayCount("hit_paper"), 1) << "bouncing on her counts once";
}

TEST_F(TeacherContactTest, AClassmatesBallAngersHerButPaysNothing) {
    Prefs::SAVE_MONEY(10);
    Ball& ball = Throw(classmate, 12, 30);
    ASSERT_TRUE(RunUntil([&] { return ball.isHitted; }, 1.f));
    EXPECT_EQ(gm->currentPoint, 12);
    EXPECT_EQ(movement->target.get(), classmate);
    Seconds(1.f);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 10);
    EXPECT_TRUE(flyMoney->moneyList.empty());
}

TEST_F(TeacherContactTest, ABulletSticksInHerAndPays) {
    Prefs::SAVE_MONEY(0);
    Bullet& bullet = Fire(player, 8, 10);
    ASSERT_TRUE(RunUntil([&] { return bullet.IsHitted; }, 1.f));
    EXPECT_EQ(gm->currentPoint, 8);
    EXPECT_EQ(bullet.transform().parent(), boss->model.get()) << "it travels with her";
    EXPECT_FALSE(bullet.isFlying);
    Seconds(1.f);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 10);
}

TEST_F(TeacherContactTest, WhileImmuneAStrikingBallStaysUncounted) {
    boss->IsImmortal = true;
    Ball& ball = Throw(player, 12, 30);
    // The flag is expected to stay false, so there is no event to wait for; 0.6 s is more than
    // twice the flight time, enough for the ball to have reached her.
    Seconds(0.6f);
    EXPECT_FALSE(ball.isHitted);
    EXPECT_EQ(gm->currentPoint, 0);
    EXPECT_TRUE(flyMoney->moneyList.empty());
}
