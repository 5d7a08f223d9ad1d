/*
 * Runs the teacher's cycle with no hits and checks it at chosen moments of simulated time. One
 * test samples her state and the after-look flag over two looks and then counts the voice lines;
 * the other follows her yaw and the anger effect through one look. Time only moves forward within
 * a test, so each wait builds on those before it.
 */
#include <cmath>

#include "TeacherTest.h"

namespace {
class TeacherCycleTest : public TeacherTest {};

float YawDistance(float a, float b) {
    return std::abs(DeltaAngle(a, b));
}
}  // namespace

TEST_F(TeacherCycleTest, WithoutHitsSheTeachesFiveSecondsAndLooksFour) {
    struct Sample {
        float at;
        BossState state;
        bool afterLooking;
    };
    const Sample samples[] = {
        {0.1f, BossState::Teaching, false},  {4.9f, BossState::Teaching, false},
        {5.1f, BossState::Looking, false},   {8.9f, BossState::Looking, false},
        {9.1f, BossState::Teaching, true},   {10.9f, BossState::Teaching, true},
        {11.1f, BossState::Teaching, false}, {14.1f, BossState::Looking, false},
        {18.1f, BossState::Teaching, true},
    };
    float now = 0;
    for (const Sample& s : samples) {
        // Advances by the difference, so the samples must be in ascending order. They sit about
        // 0.1 s either side of the changes at 5, 9, 14 and 18 s; the flag drops at 11 s, 2 s after
        // the look ended.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(State(), s.state) << "at " << s.at << " s: " << BossStateName(State());
        EXPECT_EQ(behaviour->IsAfterLooking, s.afterLooking) << "at " << s.at << " s";
    }
    EXPECT_EQ(Plays({"teacher_threaten1", "teacher_threaten2"}), 2) << "one threat line per look, calm";
    EXPECT_EQ(audio->PlayCount("teacher_scold"), 2) << "one scold line after each look";
}

TEST_F(TeacherCycleTest, SheTurnsAwayToTeachAndSweepsHerGazeWhenLooking) {
    Seconds(1.f);
    EXPECT_LT(YawDistance(Yaw(), 0), 1.f);
    EXPECT_TRUE(animator->GetBool("Teach"));
    Seconds(4.f + 0.47f);  // the look began at 5 s: half a second to face the class
    EXPECT_LT(YawDistance(Yaw(), 180), 3.f);
    Seconds(0.5f);  // half a second more to look to one side
    EXPECT_LT(YawDistance(Yaw(), 135), 3.f);
    // That makes 1 + 4.47 + 0.5 + 1.03 = 7 s in total, 2 s into the look.
    Seconds(1.03f);  // and a second to sweep across to the other
    EXPECT_LT(YawDistance(Yaw(), 225), 1.f);
    EXPECT_TRUE(boss->angryFx->activeSelf()) << "the calm anger effect shows while she looks";
    EXPECT_FALSE(boss->fireAngryFx->activeSelf());
    Seconds(2.f);  // back to the board
    EXPECT_FALSE(boss->angryFx->activeSelf());
}
