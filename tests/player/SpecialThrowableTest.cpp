// The kinds that behave differently from a plain ball: diaper, fire box, mouse, water balloon.
#include "PrankFixture.h"
#include "classroom/Student.h"
#include "platform/core/Time.h"
#include "player/Player.h"
#include "screens/FlyMoney.h"
#include "shell/Prefs.h"

using namespace prank;

namespace {

// Held puts a pooled object into a pupil's hand, a test sets it off with DoSpecialAction or Throw,
// and Until moves game time to the moments worth checking. Points, saved coins, analytics counts
// and the pool show what came of it.
class SpecialThrowableTest : public PrankTest {
protected:
    void SetUp() override {
        PrankTest::SetUp();
        pools = &Pools();
        Floor();
        MakeCamera({0, 1.2f, -1}, {0, 1, 2});
        // Created for every test here, so a purse left at 0 says something about the throw and not
        // about an incomplete scene.
        GameObject& fly = GameObject::Create("FlyMoney");
        flyMoney = &fly.AddComponent<FlyMoney>();
    }
    // A pupil holding an object of the kind in its hand at `hand`, pointing along +z.
    template <class P = Student>
    Ball* Held(ObjectType type, const Vector3& hand, Boss* teacher, P** holderOut = nullptr) {
        GameObject& pupil = GameObject::Create("Pupil");
        P& holder = pupil.AddComponent<P>();
        GameObject& handPoint = GameObject::Create("Hand", &pupil.transform());
        handPoint.transform().position(hand);
        holder.throwPos = &handPoint.transform();
        GameObject& poison = GameObject::Create("Poison", &pupil.transform());
        // Starts switched off, so a test that finds it active knows the special action turned it
        // on.
        poison.SetActive(false);
        holder.poisonEffect = &poison;
        holder.boss = teacher;
        Ball* b = pools->GetObject(type);
        // Parent first, then zero the local pose: the object snaps onto the hand and takes over
        // its direction.
        b->transform().SetParent(&handPoint.transform(), true);
        b->transform().localPosition(vec::zero);
        b->transform().localRotation(quat::identity);
        b->owner = &holder;
        b->damage = 9;
        b->money = 4;
        // Pooled objects are reused, so the hit flag is cleared by hand before each use.
        b->isHitted = false;
        b->target = teacher ? &teacher->transform() : nullptr;
        if (holderOut) *holderOut = &holder;
        return b;
    }
    // Times count from a fixed start, so the overshoot of one wait does not add to the next. The
    // 1e-6 slack keeps rounding in the summed frame times from costing an extra frame.
    void Until(double since, double seconds) {
        while (Time::time() < since + seconds - 1e-6) Frames(1);
    }
    ObjectPools* pools = nullptr;
    FlyMoney* flyMoney = nullptr;
};

}  // namespace

TEST_F(SpecialThrowableTest, ADiaperIsTakenAsAHitAtOnceAndGoesBackToItsPool) {
    Boss& teacher = Teacher({0, 0.9f, 5});
    Student* holder = nullptr;
    Ball* diaper = Held(ObjectType::Diaper, {0, 1, 0}, &teacher, &holder);
    diaper->DoSpecialAction();
    EXPECT_EQ(Points(), 9);
    EXPECT_TRUE(holder->poisonEffect->activeSelf());
    EXPECT_TRUE(InPool(*diaper));
    EXPECT_TRUE(teacher.IsImmortal) << "a special hit keeps her busy";
    // Longer than the 0.7 s a coin flight takes, so 0 means no coins were sent, not that they are
    // still on their way.
    Seconds(1);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 0) << "no coins for a diaper";
}

TEST_F(SpecialThrowableTest, AFireBoxAimedAtTheTeacherScoresOnceAndBurnsForFiveSeconds) {
    Boss& teacher = Teacher({0, 0.9f, 1.8f});  // front face 1.5 m from the muzzle
    Player* player = nullptr;
    // The holder is a Player here; the same shot from a Student scores but pays nothing.
    Ball* box = Held<Player>(ObjectType::FireBox, {0, 1, 0.2f}, &teacher, &player);
    auto* fire = static_cast<FireBox*>(box);
    const double t0 = Time::time();
    box->DoSpecialAction();
    EXPECT_TRUE(fire->flameEffect->activeSelf());
    Until(t0, 2);
    EXPECT_EQ(Points(), 9) << "the flame stays on her, but scores once";
    EXPECT_EQ(audio->PlayCount("VaultDoor"), 1);
    EXPECT_EQ(audio->PlayCount("hit_fire"), 1);
    // Checks at 4.9 s and 5.05 s bracket the 5 s burn, with room for a frame that does not end
    // exactly on it.
    Until(t0, 4.9);
    EXPECT_FALSE(InPool(*box)) << "it burns in the hand";
    Until(t0, 5.05);
    EXPECT_TRUE(InPool(*box));
    EXPECT_FALSE(fire->flameEffect->activeSelf());
    EXPECT_FALSE(fire->doing);
    EXPECT_EQ(analytics->Count("THROW_SHOOT_MISS"), 0);
    Seconds(1);  // the coins land 0.7 s after the flight starts
    EXPECT_EQ(Prefs::SAVE_MONEY(), 4);
}

TEST_F(SpecialThrowableTest, AFireBoxThatNeverReachesHerLogsOneMissAtFiveSeconds) {
    // She stands 3 m to the side while the box points along +z, so the flame passes her by.
    Boss& teacher = Teacher({3, 0.9f, 1.8f});
    Ball* box = Held(ObjectType::FireBox, {0, 1, 0}, &teacher);
    const double t0 = Time::time();
    box->DoSpecialAction();
    Until(t0, 4.9);
    EXPECT_EQ(analytics->Count("THROW_SHOOT_MISS"), 0);
    Until(t0, 5.05);
    EXPECT_EQ(analytics->Count("THROW_SHOOT_MISS"), 1);
    EXPECT_FALSE(box->isHitted) << "ready for its next use";
    EXPECT_EQ(Points(), 0);
}

TEST_F(SpecialThrowableTest, AClassmatesFireBoxAngersHerButPaysNoCoins) {
    Boss& teacher = Teacher({0, 0.9f, 1.8f});
    Ball* box = Held(ObjectType::FireBox, {0, 1, 0.2f}, &teacher);
    box->DoSpecialAction();
    // Outlasts the 5 s burn plus a 0.7 s coin flight, so coins paid even at the very end would
    // show up.
    Seconds(6);
    EXPECT_EQ(Points(), 9);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 0);
}

TEST_F(SpecialThrowableTest, AFireBoxOnAnImmuneTeacherScoresOnceSheCanBeHitAgain) {
    Boss& teacher = Teacher({0, 0.9f, 1.8f});
    // Set by hand: the flame is on her from the start, yet must not count.
    teacher.IsImmortal = true;
    Ball* box = Held(ObjectType::FireBox, {0, 1, 0.2f}, &teacher);
    const double t0 = Time::time();
    box->DoSpecialAction();
    Until(t0, 1);
    EXPECT_EQ(Points(), 0);
    // About 4 s of burning remain. The flame has to score on contact that already exists, not only
    // on first touch, and then no miss may be logged.
    teacher.IsImmortal = false;
    Until(t0, 6);
    EXPECT_EQ(Points(), 9);
    EXPECT_EQ(analytics->Count("THROW_SHOOT_MISS"), 0);
}

TEST_F(SpecialThrowableTest, AMouseRunsAfterTheTeacherOnceItLands) {
    Boss& teacher = Teacher({2.5f, 0.9f, 0});
    Ball* mouse = Held(ObjectType::Mouse, {0, 0.3f, 0}, &teacher);
    // Leaves the hand but keeps its world position, so the throw starts where the hand was and the
    // pupil no longer carries it.
    mouse->transform().SetParent(nullptr, true);
    const double t0 = Time::time();
    mouse->Throw({0, 0.2f, 0}, false);  // a little hop on the spot
    Until(t0, 2.5);
    EXPECT_EQ(Points(), 9) << "it landed, ran 2 m to her and was counted";
    EXPECT_EQ(analytics->Count("THROW_ARC_MISS"), 0);
    Until(t0, 5.9);
    EXPECT_FALSE(InPool(*mouse));
    Until(t0, 6.05);
    EXPECT_TRUE(InPool(*mouse)) << "a mouse lives 6 s";
    EXPECT_FALSE(static_cast<Mouse*>(mouse)->agent()->enabled());
}

TEST_F(SpecialThrowableTest, AMouseThatReachesHerTooLateScoresNothing) {
    Boss& teacher = Teacher({8, 0.9f, 0});
    Ball* mouse = Held(ObjectType::Mouse, {0, 0.3f, 0}, &teacher);
    // 8 m at 2 m/s is 4 s, past the 3 s after which a throw counts as a miss but within the
    // mouse's 6 s life.
    static_cast<Mouse*>(mouse)->agent()->speed(2.0f);  // 4 s to her
    mouse->transform().SetParent(nullptr, true);
    const double t0 = Time::time();
    mouse->Throw({0, 0.2f, 0}, false);
    Until(t0, 3.05);
    EXPECT_EQ(analytics->Count("THROW_ARC_MISS"), 1);
    // By now she has been reached and the mouse has gone home, so 0 points covers the late contact
    // too.
    Until(t0, 6.5);
    EXPECT_EQ(Points(), 0);
    EXPECT_TRUE(InPool(*mouse));
}

TEST_F(SpecialThrowableTest, AWaterBalloonBurstsOnHerAndIsWholeAgainNextTime) {
    Boss& teacher = Teacher({0, 0.9f, 1.5f});
    Ball* balloon = Held(ObjectType::WaterBall, {0, 1.2f, 0}, &teacher);
    auto* water = static_cast<WaterBall*>(balloon);
    balloon->transform().SetParent(nullptr, true);
    const double t0 = Time::time();
    balloon->Throw({0, 0.2f, 4}, false);
    Until(t0, 1);
    ASSERT_EQ(Points(), 9);
    EXPECT_FALSE(water->model->activeSelf());
    EXPECT_TRUE(water->hitFx->activeSelf());
    EXPECT_TRUE(balloon->body()->isKinematic()) << "it stops where it struck";
    Until(t0, 15.05);
    ASSERT_TRUE(InPool(*balloon));
    // Taking it out again must return the same object, which makes the next check one of reuse:
    // the model hidden by the burst is back.
    Ball* again = pools->GetObject(ObjectType::WaterBall);
    EXPECT_EQ(again, balloon);
    EXPECT_TRUE(water->model->activeSelf());
}

TEST_F(SpecialThrowableTest, AWaterBalloonWithoutASplashBehavesAsAPlainBall) {
    Boss& teacher = Teacher({0, 0.9f, 1.5f});
    Ball* balloon = Held(ObjectType::WaterBall, {0, 1.2f, 0}, &teacher);
    auto* water = static_cast<WaterBall*>(balloon);
    // Removed before the throw. The hit still scores, but the model stays visible and the body
    // keeps moving under physics.
    water->hitFx = nullptr;
    balloon->transform().SetParent(nullptr, true);
    balloon->Throw({0, 0.2f, 4}, false);
    Seconds(1);
    ASSERT_EQ(Points(), 9);
    EXPECT_TRUE(water->model->activeSelf());
    EXPECT_FALSE(balloon->body()->isKinematic());
}
