// The class sits down: the teacher sits for 3 s too.
#include "TeacherTest.h"

namespace {
class TeacherSitTest : public TeacherTest {
protected:
    // Looks at the agent's real speed because the state can't tell: she stays in Moving while she
    // sits in the middle of a walk. The 0.1 threshold lets a tiny leftover speed count as
    // standing.
    bool Walking() { return glm::length(movement->agent()->velocity()) > 0.1f; }
};
}  // namespace

TEST_F(TeacherSitTest, SittingDuringAChaseStopsHerAndMakesHerCatchableAgain) {
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Looking; }, 6.f));
    HitBy(player);
    // Gives the agent a moment to pick up speed before it is measured.
    Seconds(0.1f);
    ASSERT_TRUE(Walking());
    boss->Sit();
    EXPECT_TRUE(animator->GetTrigger("SitDown"));
    Seconds(1.f);
    EXPECT_FALSE(Walking());
    // The immunity from the catch lasts through the sit and is gone once she stands up.
    EXPECT_TRUE(boss->IsImmortal);
    // 1 + 2.1 = 3.1 s, just past the 3 s sit.
    Seconds(2.1f);
    EXPECT_TRUE(animator->GetTrigger("StandUp"));
    EXPECT_FALSE(boss->IsImmortal) << "the sit cleared her immunity";
    Seconds(0.2f);
    EXPECT_TRUE(Walking()) << "she walks on after standing up";
    // A hit on the way makes its thrower the one she slaps.
    HitBy(classmate);
    // The hit changes the target but not where she is heading, so she still arrives at the
    // player's place and slaps the classmate from there.
    EXPECT_EQ(movement->target.get(), classmate);
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Attack; }, 6.f));
    EXPECT_LT(DistanceTo(kPlayerPos), 1.f) << "she had set off for the player's place";
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Moving; }, 3.f));
    EXPECT_FALSE(ui->popupBusted->gameObject().activeSelf()) << "the classmate was punished, not the player";
}

TEST_F(TeacherSitTest, SittingWhileStandingAtThePupilsPlaceDoesNotStrandHer) {
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Looking; }, 6.f));
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 5.f));
    HitBy(classmate);
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::LookingArroundAtPlayerPos; }, 5.f));
    boss->Sit();
    // The sit takes 3 s of this, while the turn-back timer started on arrival runs for 5 s. About
    // 1.5 s of it is left, which the 3 s wait below covers.
    Seconds(3.5f);  // she stands up, still at the pupil's place
    EXPECT_EQ(State(), BossState::LookingArroundAtPlayerPos);
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Moving; }, 3.f));
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 6.f))
        << "the turn-back walks her home";
}

TEST_F(TeacherSitTest, SittingWhileWalkingBackPausesTheWalk) {
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Looking; }, 6.f));
    HitBy(classmate);
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Attack; }, 6.f));
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Moving; }, 3.f));
    Seconds(0.2f);
    ASSERT_TRUE(Walking());
    boss->Sit();
    Seconds(1.f);
    EXPECT_FALSE(Walking());
    EXPECT_EQ(State(), BossState::Moving);
    // Longer than the usual 6 s because about 2 s of the sit are still to come before she walks
    // on.
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 8.f));
}

TEST_F(TeacherSitTest, ABusySpecialReactionIgnoresTheSitDown) {
    HitBy(ObjectType::Mouse, player);
    boss->Sit();
    EXPECT_FALSE(animator->GetTrigger("SitDown"));
    // A sit would have stopped the agent, so this shows that the panic run goes on.
    EXPECT_FALSE(movement->agent()->isStopped());
}
