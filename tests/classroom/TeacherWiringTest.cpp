// A teacher whose components do not reach each other says what is missing, once, and stays a
// plain target: hits count, but no lesson runs and nothing reaches for the missing piece.
#include <memory>

#include "TeacherTest.h"
#include "platform/core/Log.h"

namespace {

struct Cut {
    const char* missing;  // named in the error line
    void (*cut)(Boss&, BossBehaviour&, BossMovement&);
};

const Cut kCuts[] = {
    {"BossBehaviour", [](Boss& b, BossBehaviour&, BossMovement&) { b.bossBehaviour = nullptr; }},
    {"BossMovement", [](Boss& b, BossBehaviour&, BossMovement&) { b.bossMovement = nullptr; }},
    {"BossBehaviour.bossMovement", [](Boss&, BossBehaviour& s, BossMovement&) { s.bossMovement = nullptr; }},
    {"BossMovement.boss", [](Boss&, BossBehaviour&, BossMovement& m) { m.boss = nullptr; }},
    {"BossMovement.bossAnimation", [](Boss&, BossBehaviour&, BossMovement& m) { m.bossAnimation = nullptr; }},
};

class TeacherWiringTest : public TeacherTest, public ::testing::WithParamInterface<Cut> {
protected:
    // The room of TeacherTest, with one of the teacher's references cut before anything starts.
    void SetUp() override {
        ScreensTest::SetUp();
        log = std::make_unique<LogCapture>();
        engine->BeginBuild();
        BuildRoom();
        BuildHud();
        BuildTeacher();
        BuildPupils();
        GetParam().cut(*boss, *behaviour, *movement);
        engine->EndBuild(*scene);
        Frames(1);
    }
    int Errors() const {
        int n = 0;
        for (const LogLine& l : log->lines()) n += l.level == LogLevel::Error;
        return n;
    }
    std::unique_ptr<LogCapture> log;
};

TEST_P(TeacherWiringTest, SheSaysWhatIsMissingOnceAndOnlyCountsHits) {
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, std::string("missing ") + GetParam().missing));

    HitBy(player);
    EXPECT_EQ(gm->currentPoint, 10) << "her anger still counts";
    EXPECT_EQ(movement->target.get(), nullptr) << "nobody to deal with";
    boss->Sit();  // the class sits down
    HitBy(ObjectType::Mouse, classmate);
    EXPECT_EQ(gm->currentPoint, 20);
    EXPECT_TRUE(boss->IsImmortal) << "a special object still keeps her busy";
    Seconds(12);
    EXPECT_EQ(State(), BossState::Teaching) << "no lesson: she never looked round";
    EXPECT_EQ(behaviour->previousState, BossState::Teaching);
    EXPECT_LT(DistanceTo(kTeachingPos), 0.01f);
    EXPECT_EQ(Errors(), 1) << "said once";
}

INSTANTIATE_TEST_SUITE_P(EachReference, TeacherWiringTest, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<Cut>& info) {
                             std::string name;
                             for (const char* c = info.param.missing; *c; ++c)
                                 if (*c != '.') name += *c;
                             return name;
                         });

}  // namespace
