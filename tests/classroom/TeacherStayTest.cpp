// The soft-lock check on the teacher's states: a state she cannot leave is reported once, with its
// name, the time in it and the seed; her ordinary cycle, catches and panics never are.
#include "TeacherTest.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StateTimeLimit.h"

namespace {
class TeacherStayTest : public TeacherTest {
protected:
    int SoftLocks() const {
        int n = 0;
        for (const LogLine& l : log.lines()) n += l.text.find("soft-lock:") != std::string::npos;
        return n;
    }
    LogCapture log;
};
}  // namespace

TEST_F(TeacherStayTest, AWalkThatNoArrivalEndsIsReportedOnceWithItsStateTimeAndSeed) {
    Random::InitState(4711);
    // Sent walking from Teaching: no arrival rule follows Teaching, so she stands in Moving for good.
    movement->TurnBackTeachingPos();
    ASSERT_EQ(State(), BossState::Moving);
    ASSERT_EQ(behaviour->previousState, BossState::Teaching);
    const double limit = behaviour->stay.limit();
    EXPECT_GE(limit, BossMovement::kSitTime + StateTimeLimit::kMargin);
    Seconds(static_cast<float>(limit) - 0.5f);
    EXPECT_EQ(SoftLocks(), 0) << "not before her longest walk and the margin are over";
    Seconds(1.f);
    ASSERT_EQ(SoftLocks(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "soft-lock: teacher has stayed in Moving for "));
    EXPECT_TRUE(log.Contains("seed 4711"));
    Seconds(30.f);
    EXPECT_EQ(SoftLocks(), 1) << "one report a stay, not one a frame";
    EXPECT_EQ(State(), BossState::Moving);
}

TEST_F(TeacherStayTest, LooksCatchesSlapsAndPanicsAllEndWithinTheirLimits) {
    // Ten minutes of her cycle with a catch and a punishment, a search at the thrower's place and
    // a panic now and then (light hits: 200 points would end the chapter): every state ends in time.
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Looking; }, 20.f)) << "round " << round;
        HitBy(classmate, 1);  // caught: chase, slap, walk back
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 20.f)) << "round " << round;
        RunUntil([&] { return behaviour->IsAfterLooking; }, 12.f);
        HitBy(player, 1);  // just after a look: she searches the thrower's place
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 20.f)) << "round " << round;
        HitBy(round % 2 ? ObjectType::Mouse : ObjectType::Diaper, classmate, 1);
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 30.f)) << "round " << round;
    }
    EXPECT_EQ(SoftLocks(), 0);
}
