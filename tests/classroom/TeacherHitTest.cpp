// Accepted hits, immunity and what each hit makes of the state machine.
#include "TeacherTest.h"

namespace {
class TeacherHitTest : public TeacherTest {
protected:
    // Seconds until the next look; she is in Teaching at the start.
    void UntilLooking() {
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Looking; }, 6.f));
    }
    void UntilBackFromLook() {
        UntilLooking();
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 5.f));
    }
};
}  // namespace

TEST_F(TeacherHitTest, AHitWhileTeachingTurnsHerAtOnceAndCancelsThePendingLook) {
    Seconds(4.9f);
    HitBy(classmate);
    EXPECT_EQ(State(), BossState::Looking);
    EXPECT_EQ(gm->currentPoint, 10);
    EXPECT_EQ(movement->target.get(), classmate);
    EXPECT_FALSE(boss->IsImmortal);
    Seconds(0.3f);  // past second 5: no second look entry
    EXPECT_EQ(Plays({"teacher_threaten1", "teacher_threaten2"}), 1);
    Seconds(3.5f);  // 3.8 s after the hit she is still looking...
    EXPECT_EQ(State(), BossState::Looking);
    Seconds(0.4f);  // ...and 4 s after it she is back at the board
    EXPECT_EQ(State(), BossState::Teaching);
}

TEST_F(TeacherHitTest, JustAfterALookAHitSendsHerToTheThrowersPlace) {
    const std::pair<float, BossState> cases[] = {{1.f, BossState::Moving}, {3.f, BossState::Looking}};
    for (auto [delay, expected] : cases) {
        UntilBackFromLook();
        Seconds(delay);
        HitBy(classmate);
        EXPECT_EQ(State(), expected) << delay << " s after the look";
        if (expected == BossState::Moving) {
            EXPECT_EQ(behaviour->previousState, BossState::Finding);
            EXPECT_FALSE(boss->IsImmortal) << "searching is not catching";
            // She walks to where the classmate sits, scolds there, and walks back 5 s later.
            ASSERT_TRUE(RunUntil([&] { return State() == BossState::LookingArroundAtPlayerPos; }, 5.f));
            EXPECT_LT(DistanceTo(kClassmatePos), 1.f);
            Seconds(4.8f);
            EXPECT_EQ(State(), BossState::LookingArroundAtPlayerPos) << "she stays for 5 s, arriving once";
            Seconds(0.4f);
            EXPECT_EQ(State(), BossState::Moving);
            ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 6.f));
            EXPECT_LT(DistanceTo(kTeachingPos), 0.5f);
        }
    }
}

TEST_F(TeacherHitTest, CaughtWheneverSheSeesTheThrow) {
    // Looking, walking to the thrower's place, and standing there all count as seeing it.
    enum class Where { Looking, WalkingToPlace, AtPlace };
    for (Where where : {Where::Looking, Where::WalkingToPlace, Where::AtPlace}) {
        SCOPED_TRACE(static_cast<int>(where));
        UntilLooking();
        if (where != Where::Looking) {
            ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 5.f));
            Seconds(0.5f);
            HitBy(classmate);  // the first throw only makes her search
            ASSERT_EQ(State(), BossState::Moving);
            if (where == Where::AtPlace)
                ASSERT_TRUE(RunUntil([&] { return State() == BossState::LookingArroundAtPlayerPos; }, 5.f));
            else
                Seconds(0.2f);
        }
        audio->ClearRecords();
        HitBy(player);
        EXPECT_TRUE(boss->IsImmortal);
        EXPECT_EQ(State(), BossState::Moving);
        EXPECT_EQ(behaviour->previousState, BossState::Chase);
        EXPECT_EQ(movement->target.get(), player) << "the last thrower is the one she goes for";
        EXPECT_TRUE(behaviour->ruler->activeSelf());
        EXPECT_EQ(audio->PlayCount("teacher_caught"), 1);
        EXPECT_EQ(audio->PlayCount("student_scared"), 1);
        EXPECT_FALSE(behaviour->corTurnBack) << "no turn-back timer survives the catch";

        // Caught: nothing counts until the punishment is over.
        const int points = gm->currentPoint;
        Ball& late = HitBy(classmate);
        EXPECT_EQ(gm->currentPoint, points);
        EXPECT_FALSE(late.isHitted) << "an ignored object stays uncounted";
        EXPECT_EQ(movement->target.get(), player);

        // Let the punishment run out and start over from the board.
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Attack; }, 6.f));
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Moving; }, 4.f));
        ui->popupBusted->continueButton->Press();
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 6.f));
    }
}

TEST_F(TeacherHitTest, OnTheWayBackAHitCountsButChangesNothing) {
    UntilBackFromLook();
    Seconds(0.5f);
    HitBy(classmate);  // search...
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::LookingArroundAtPlayerPos; }, 5.f));
    Seconds(5.1f);  // ...and the walk back
    ASSERT_EQ(State(), BossState::Moving);
    ASSERT_EQ(behaviour->previousState, BossState::LookingArroundAtPlayerPos);
    HitBy(player, 15);
    EXPECT_EQ(State(), BossState::Moving);
    EXPECT_EQ(gm->currentPoint, 25);
    EXPECT_EQ(movement->target.get(), player);
    EXPECT_FALSE(boss->IsImmortal);
}

TEST_F(TeacherHitTest, AnObjectCountsOnceAndOnlyWhenSheIsNotImmune) {
    Ball& ball = HitBy(player);
    EXPECT_TRUE(ball.isHitted);
    boss->OnHitBall(&ball);  // a second touch of the same object
    EXPECT_EQ(gm->currentPoint, 10);

    boss->IsImmortal = true;
    Ball& second = HitBy(player);
    EXPECT_EQ(gm->currentPoint, 10);
    EXPECT_FALSE(second.isHitted);
    EXPECT_EQ(analytics->Count("THROW_ARC_SUCCESS"), 1);
    boss->IsImmortal = false;
    boss->OnHitBall(&second);  // the same object touches her again once she is open to hits
    EXPECT_EQ(gm->currentPoint, 20);
}

TEST_F(TeacherHitTest, RegularHitSoundsAndFeedback) {
    struct Case {
        int chapter;
        const char* damageLine;
        int monkeyScreams;
    };
    for (const Case& c : {Case{1, "teacher_damage", 0}, Case{2, "monkey_trolled", 1}}) {
        GameManager::currentChapter = c.chapter;
        audio->ClearRecords();
        haptics->Clear();
        analytics->Clear();
        boss->IsImmortal = false;
        HitBy(classmate);
        EXPECT_EQ(audio->PlayCount("VaultDoor"), 1) << c.chapter;
        EXPECT_EQ(audio->PlayCount("hit_paper"), 1) << "a paper ball's own sound over the thump";
        EXPECT_EQ(audio->PlayCount(c.damageLine), 1) << c.chapter;
        EXPECT_EQ(audio->PlayCount("monkey_scream_short"), c.monkeyScreams) << c.chapter;
        EXPECT_EQ(haptics->Count(HapticPreset::SoftImpact), 1) << c.chapter;
        EXPECT_EQ(analytics->Count("THROW_ARC_SUCCESS"), 1) << c.chapter;
        EXPECT_TRUE(boss->hitFx->activeSelf());
    }
}
