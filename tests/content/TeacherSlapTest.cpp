// Nothing may swallow the end of the teacher's slap: its clip's end event is the only thing that
// ends her attack (the busted popup, the points off, the walk back, the player's view). A class
// sit-down at any moment of either slap, for the player or a classmate, leaves all of that intact;
// and in her animator graph no other gesture cuts a slap short.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ChapterFixture.h"
#include "classroom/BossAnimation.h"
#include "classroom/BossMovement.h"
#include "content/CharacterClips.h"
#include "content/Teacher.h"
#include "platform/anim/Animator.h"
#include "player/Ball.h"
#include "screens/PopupBusted.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct SlapMoment {
    bool special;  // the slap with both hands (OnAttack2Complete), else the one-handed one
    bool player;   // the player's pupil is punished, else a classmate
    float at;      // seconds into the slap clip when the class sits; negative: she still turns
};

std::vector<SlapMoment> SlapMoments() {
    // The one-handed clip lasts 1 s, the two-handed 1.7 s: a sit during the turn to the pupil, as
    // the clip starts, half-way, and late enough that a cut would leave the fade short of the end.
    const std::vector<std::pair<bool, std::vector<float>>> moments{
        {false, {-0.3f, 0.f, 0.45f, 0.75f}},
        {true, {-0.3f, 0.f, 0.85f, 1.45f}},
    };
    std::vector<SlapMoment> all;
    for (const auto& [special, times] : moments)
        for (bool player : {true, false})
            for (float at : times) all.push_back({special, player, at});
    return all;
}

std::string SlapMomentName(const ::testing::TestParamInfo<SlapMoment>& info) {
    const SlapMoment& m = info.param;
    const int ms = static_cast<int>(m.at * 1000 + (m.at < 0 ? -0.5f : 0.5f));
    return std::string(m.special ? "Special" : "Normal") + (m.player ? "Player" : "Classmate") +
           (ms < 0 ? "Turning" + std::to_string(-ms) : "At" + std::to_string(ms)) + "ms";
}

class Slap : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        Load("Chapter 1");
        QuietClass();  // the test decides when the class sits and who throws
    }
    Animator& TeacherAnimator() { return *Teacher().bossMovement->bossAnimation->animator(); }
    Student& Classmate() { return *Find<StudentManager>()->listStudent.front(); }
    // A paper ball of `owner`'s that strikes her.
    Ball& HitBy(Student& owner) {
        GameObject& thrown = GameObject::Create("Ball");
        thrown.tag("Ball");
        Ball& ball = thrown.AddComponent<Ball>();
        ball.owner = &owner;
        ball.damage = 10;
        Teacher().OnHitBall(&ball);
        return ball;
    }
    // Caught throwing while she looks, with 40 + 10 points: she sets off for `pupil`.
    void CaughtBy(Student& pupil) {
        GameManager::Instance().currentPoint = 40;
        ASSERT_TRUE(RunUntil(6, [&] { return State() == BossState::Looking; }));
        HitBy(pupil);
        ASSERT_EQ(GameManager::Instance().currentPoint, 50);
        ASSERT_EQ(State(), BossState::Moving);
    }
};

class SlapSitDown : public Slap, public ::testing::WithParamInterface<SlapMoment> {};

TEST_P(SlapSitDown, TheAttackStillEndsWithItsPunishmentAndTheWalkBack) {
    const SlapMoment& m = GetParam();
    StudentManager& manager = *Find<StudentManager>();
    Boss& teacher = Teacher();
    Animator& animator = TeacherAnimator();
    CaughtBy(m.player ? static_cast<Student&>(ThePlayer()) : Classmate());
    ASSERT_TRUE(RunUntil(15, [&] { return State() == BossState::Attack; })) << "she never reached the pupil";

    auto sitDown = [&] {
        manager.EveryOneSitDown();
        EXPECT_FALSE(animator.GetTrigger("SitDown")) << "she does not sit in the middle of an attack";
    };
    if (m.at < 0) {
        Seconds(Boss::kAttackTurnTime + m.at);
        sitDown();
    }
    ASSERT_TRUE(RunUntil(1, [&] { return animator.GetTrigger("Attack"); })) << "no slap after the turn";
    // The slap step drew which slap; the table decides instead, before the animator reads the index.
    animator.SetInteger("AttackIndex", m.special ? 1 : 0);
    Frames(1);
    ASSERT_TRUE(animator.IsInState(m.special ? "Attack2" : "Attack")) << animator.currentStateName();
    if (m.at >= 0) {
        Seconds(m.at);
        sitDown();
    }

    ASSERT_TRUE(RunUntil(3, [&] { return State() == BossState::Moving; }))
        << "the slap's end never came; the animator plays " << animator.currentStateName();
    EXPECT_EQ(Teacher().bossBehaviour->previousState, BossState::Attack);
    EXPECT_FALSE(teacher.IsImmortal);
    PopupBusted& popup = *GameManager::Instance().uiManager->popupBusted;
    EXPECT_EQ(popup.gameObject().activeSelf(), m.player);
    EXPECT_EQ(GameManager::Instance().currentPoint, m.player ? 25 : 35);
    EXPECT_TRUE(Cam().IsActive) << "the look controls are the player's again";
    if (m.player) {
        EXPECT_EQ(Time::timeScale(), 0) << "the popup pauses the game";
        popup.continueButton->Press();
    }
    EXPECT_TRUE(RunUntil(15, [&] { return State() == BossState::Teaching; }))
        << "she walks back to the board";
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(BothSlaps, SlapSitDown, ::testing::ValuesIn(SlapMoments()), SlapMomentName);

TEST_F(Slap, AHitDuringTheSlapCountsForNothingEvenAfterASitClearedHerImmunity) {
    // The class sits while she walks over to the player; standing up 3 s later makes her
    // catchable on her way, but not once she has reached the player.
    CaughtBy(ThePlayer());
    Seconds(0.2f);
    Find<StudentManager>()->EveryOneSitDown();
    Seconds(BossMovement::kSitTime + 0.1f);
    ASSERT_FALSE(Teacher().IsImmortal);
    ASSERT_TRUE(RunUntil(15, [&] { return State() == BossState::Attack; })) << "she never reached the player";
    ASSERT_TRUE(RunUntil(1, [&] { return TeacherAnimator().GetTrigger("Attack"); }));
    Seconds(0.3f);
    Ball& late = HitBy(Classmate());
    EXPECT_FALSE(late.isHitted) << "the hit was counted";
    EXPECT_EQ(GameManager::Instance().currentPoint, 50);
    EXPECT_EQ(Teacher().bossMovement->target.get(), &ThePlayer());

    ASSERT_TRUE(RunUntil(3, [&] { return State() == BossState::Moving; }));
    EXPECT_TRUE(GameManager::Instance().uiManager->popupBusted->gameObject().activeSelf())
        << "the player she slapped is the one busted";
    EXPECT_EQ(GameManager::Instance().currentPoint, 25);
    EXPECT_TRUE(Cam().IsActive) << "the player's look controls are back";
    EXPECT_FALSE(Teacher().IsImmortal);
}

// Her animator graph on its own: a gesture asked for during a slap waits for the slap's end event,
// then plays.
class SlapGraph : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        Load("Chapter 1");
        QuietClass();
        GameObject& stand = GameObject::Create("StandIn");
        stand.transform().position({0, 0, -20});  // out of everyone's way
        const HumanoidRig rig =
            BuildHumanoid(stand.transform(), TeacherLookOf(TeacherLook::Lady), RigPose::Standing);
        animator = &rig.root->AddComponent<Animator>();
        animator->controller(CharacterClips::TeacherController(rig.measures, false));
        driver = &rig.root->AddComponent<BossAnimation>();
        driver->OnAttackCompleteAction = [this] { ++ends[0]; };
        driver->OnAttack2CompleteAction = [this] { ++ends[1]; };
        Frames(2);
    }
    Animator* animator = nullptr;
    BossAnimation* driver = nullptr;
    int ends[2] = {0, 0};
};

TEST_F(SlapGraph, NoGestureCutsASlapShort) {
    struct Interrupt {
        const char* name;
        std::function<void(BossAnimation&, bool special)> ask;
        const char* then;  // the state it plays once the slap is over; null: the other slap
    };
    const Interrupt interrupts[] = {
        {"sit down", [](BossAnimation& a, bool) { a.Sit(true); }, "Sit"},
        {"vomit", [](BossAnimation& a, bool) { a.Vomit(); }, "Vomit"},
        {"scold", [](BossAnimation& a, bool) { a.Scold(); }, "Scold"},
        {"the other slap", [](BossAnimation& a, bool special) { special ? a.Attack() : a.SpecialAttack(); },
         nullptr},
    };
    for (bool special : {false, true}) {
        const char* slap = special ? "Attack2" : "Attack";
        const char* other = special ? "Attack" : "Attack2";
        for (const Interrupt& in : interrupts) {
            for (float fraction : {0.05f, 0.5f, 0.9f}) {
                SCOPED_TRACE(::testing::Message()
                             << slap << " interrupted by " << in.name << " at " << fraction);
                animator->Play("Idle");
                Frames(1);
                ends[0] = ends[1] = 0;
                special ? driver->SpecialAttack() : driver->Attack();
                Frames(1);
                ASSERT_TRUE(animator->IsInState(slap));
                while (animator->normalizedTime() < fraction) Frames(1);
                in.ask(*driver, special);
                int& end = ends[special ? 1 : 0];
                bool stayed = true;
                for (float t = 0; t < 2.f && end == 0; t += kFrame) {
                    Frames(1);
                    if (end == 0 && !animator->IsInState(slap)) stayed = false;
                }
                EXPECT_TRUE(stayed) << "the slap was cut short for " << animator->currentStateName();
                EXPECT_EQ(end, 1) << "its end event";
                const char* then = in.then ? in.then : other;
                EXPECT_TRUE(RunUntil(0.6f, [&] { return animator->IsInState(then); }))
                    << "what was asked for plays after the slap; plays " << animator->currentStateName();
            }
        }
    }
}

}  // namespace
