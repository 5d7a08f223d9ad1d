/*
 * Checks the component that turns gesture calls into animator parameters and clip events into
 * callbacks. The fixture puts an Animator and the driver on one object but sets no controller, so
 * each test assigns one suited to its question before it calls the driver. Parameters are read
 * straight after the call, before a frame can let a transition use them up. Where states or clip
 * events matter, the test builds a small state graph and advances frames to let it run. The last
 * test covers the calls that find no parameter or no animator and must pass silently.
 */
#include <string>
#include <vector>

#include "classroom/BossAnimation.h"
#include "platform/core/Log.h"
#include "support/EngineTest.h"

namespace {
// A controller with every parameter the gestures use, and no states the test needs to leave.
ControllerPtr AllGestures() {
    auto c = std::make_shared<AnimatorController>("Humanoid");
    c->AddBool("Walk").AddBool("Teach").AddBool("Panic").AddInt("AttackIndex");
    for (const char* t : {"Left", "Right", "LookArround", "Attack", "SitDown", "StandUp", "Scold", "Vomit",
                          "Read", "Wave", "HandUp", "Throw", "ChangeBoss"})
        c->AddTrigger(t);
    // No transition is added, so nothing in this controller consumes a trigger once it is set.
    c->AddState("Idle", nullptr);
    return c;
}

class BossAnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        model = &GameObject::Create("Model");
        animator = &model->AddComponent<Animator>();
        driver = &model->AddComponent<BossAnimation>();
    }
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    BossAnimation* driver = nullptr;
};
}  // namespace

TEST_F(BossAnimationTest, GesturesSetTheirAnimatorParameters) {
    struct Case {
        const char* gesture;
        // A plain function pointer is enough because the lambdas in the table capture nothing. The
        // driver is passed in as the argument.
        void (*call)(BossAnimation&);
        const char* parameter;
    };
    const Case triggers[] = {
        {"LookLeft", [](BossAnimation& b) { b.LookLeft(); }, "Left"},
        {"LookRight", [](BossAnimation& b) { b.LookRight(); }, "Right"},
        {"LookArround", [](BossAnimation& b) { b.LookArround(); }, "LookArround"},
        {"Sit(true)", [](BossAnimation& b) { b.Sit(true); }, "SitDown"},
        {"Sit(false)", [](BossAnimation& b) { b.Sit(false); }, "StandUp"},
        {"Scold", [](BossAnimation& b) { b.Scold(); }, "Scold"},
        {"Vomit", [](BossAnimation& b) { b.Vomit(); }, "Vomit"},
        {"ReadBook", [](BossAnimation& b) { b.ReadBook(); }, "Read"},
        {"Wave", [](BossAnimation& b) { b.Wave(); }, "Wave"},
        {"HandUp", [](BossAnimation& b) { b.HandUp(); }, "HandUp"},
        {"Throw", [](BossAnimation& b) { b.Throw(); }, "Throw"},
        {"ChangeBoss", [](BossAnimation& b) { b.ChangeBoss(); }, "ChangeBoss"},
        {"Attack", [](BossAnimation& b) { b.Attack(); }, "Attack"},
    };
    // These are the same thirteen names that AllGestures adds as triggers. A new trigger has to go
    // into both lists, or a gesture that sets it by mistake goes unnoticed.
    const std::vector<std::string> all{"Left",    "Right", "LookArround", "Attack", "SitDown",
                                       "StandUp", "Scold", "Vomit",       "Read",   "Wave",
                                       "HandUp",  "Throw", "ChangeBoss"};
    for (const Case& c : triggers) {
        // A fresh controller for each case drops the trigger left by the one before, which would
        // otherwise fail the check that only one is set.
        animator->controller(AllGestures());
        c.call(*driver);
        // The triggers that should stay unset are checked too. For Sit(false), StandUp must be set
        // and the other twelve, SitDown among them, must not.
        for (const std::string& t : all)
            EXPECT_EQ(animator->GetTrigger(t), t == c.parameter) << c.gesture << " / " << t;
    }

    struct BoolCase {
        const char* parameter;
        void (*call)(BossAnimation&, bool);
    };
    const BoolCase bools[] = {
        {"Walk", [](BossAnimation& b, bool on) { b.Walk(on); }},
        {"Teach", [](BossAnimation& b, bool on) { b.Teach(on); }},
        {"Panic", [](BossAnimation& b, bool on) { b.Panic(on); }},
    };
    for (const BoolCase& c : bools) {
        animator->controller(AllGestures());
        // Switching on and then off on the same controller catches a driver that can only raise
        // the parameter.
        c.call(*driver, true);
        EXPECT_TRUE(animator->GetBool(c.parameter)) << c.parameter;
        c.call(*driver, false);
        EXPECT_FALSE(animator->GetBool(c.parameter)) << c.parameter;
    }
}

TEST_F(BossAnimationTest, StandingUpNeverClearsAPendingSitDown) {
    animator->controller(AllGestures());
    // No frame runs between the two calls, so both triggers are still waiting when they are read.
    // Sit(false) must add its own trigger and leave the other alone.
    driver->Sit(true);
    driver->Sit(false);
    EXPECT_TRUE(animator->GetTrigger("SitDown"));
    EXPECT_TRUE(animator->GetTrigger("StandUp"));
}

TEST_F(BossAnimationTest, SpecialAttackThenAttackPlaysTheNormalAttackOnce) {
    auto c = std::make_shared<AnimatorController>("Teacher");
    c->AddInt("AttackIndex").AddTrigger("Attack");
    c->AddState("Idle", nullptr);
    c->AddState("Slap", std::make_shared<AnimationClip>("Slap", 1.f));
    c->AddState("Special", std::make_shared<AnimationClip>("Special", 1.f));
    // Both attacks answer to the same trigger and differ only in AttackIndex, 0 for Slap and 1 for
    // Special. The zero duration makes the state change at once, without a blend.
    c->AddAnyStateTransition("Slap").If("Attack").Equals("AttackIndex", 0).Duration(0);
    c->AddAnyStateTransition("Special").If("Attack").Equals("AttackIndex", 1).Duration(0);
    animator->controller(c);
    // Both calls land before the animator updates. The first leaves index 1 with the trigger set,
    // and the second must put the index back to 0. A trigger is a flag and not a count, so setting
    // it twice still gives one attack.
    driver->SpecialAttack();
    driver->Attack();
    EXPECT_EQ(animator->GetInteger("AttackIndex"), 0);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Slap");
    EXPECT_FALSE(animator->GetTrigger("Attack")) << "one trigger, one attack";
    Frames(10);
    EXPECT_EQ(animator->currentStateName(), "Slap");
    // Run alone, the special attack reaches its own state, which shows that Slap won earlier
    // because of the second call and not because Special is out of reach.
    driver->SpecialAttack();
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Special");
}

TEST_F(BossAnimationTest, ClipEventsRunTheRegisteredCallbacksInOrder) {
    auto throwClip = std::make_shared<AnimationClip>("Throw", 1.f);
    throwClip->Event(0.3f, "OnSpawnBall").Event(0.6f, "OnThrowBall").Event(0.9f, "OnAttackComplete");
    auto walk = std::make_shared<AnimationClip>("Run", 0.5f, true);
    walk->Event(0.25f, "PlayWalkAnim");
    auto c = std::make_shared<AnimatorController>("Pupil");
    c->AddTrigger("Throw").AddBool("Panic");
    c->AddState("Sit", nullptr);
    c->AddState("Throw", throwClip);
    c->AddState("Run", walk);
    c->AddAnyStateTransition("Throw").If("Throw").Duration(0);
    // Leaving only at exit time 1 lets the whole clip play, so its last event at 0.9 s is still
    // reached before the pupil sits again.
    c->AddTransition("Throw", "Sit").ExitTime(1).Duration(0);
    c->AddTransition("Sit", "Run").If("Panic").Duration(0);
    animator->controller(c);

    std::vector<std::string> calls;
    driver->OnSpawnBallAction = [&] { calls.push_back("spawn"); };
    driver->OnThrowBallAction = [&] { calls.push_back("throw"); };
    driver->OnPlayWalkAnimAction = [&] { calls.push_back("step"); };
    // OnAttackComplete has no callback on a pupil: its event does nothing.
    LogCapture log;
    driver->Throw();
    // This runs past the end of the one-second clip, so all three of its events have come and the
    // animator is back in Sit, the only state that leads to Run.
    Seconds(1.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn", "throw"}));
    EXPECT_TRUE(log.lines().empty()) << "the event reached the driver, which had nothing to run";

    driver->Panic(true);
    // The loop lasts 0.5 s with its event at 0.25 s, so one second brings steps at 0.25 s and 0.75
    // s. Added to the spawn and the throw, that makes four calls.
    Seconds(1.0f);
    EXPECT_EQ(calls.size(), 4u) << "a footstep each half-second loop";

    // A callback may clear its own field while it runs.
    calls.clear();
    // The field is emptied while its own callback is still running, so the driver must not rely on
    // the field once the call has begun.
    driver->OnChangeBossAction = [&] {
        calls.push_back("change");
        driver->OnChangeBossAction = nullptr;
    };
    // The messages go to the object by method name, with no clip needed. The second one finds the
    // field empty and must do nothing.
    model->SendMessage("OnChangeBoss");
    model->SendMessage("OnChangeBoss");
    EXPECT_EQ(calls, (std::vector<std::string>{"change"}));
}

TEST_F(BossAnimationTest, GesturesWithoutAnAnimatorOrParameterDoNothing) {
    // This controller has no parameters at all, so the driver has to notice a missing name itself.
    // An attempt to set one that drew a complaint would show in the captured log.
    animator->controller(std::make_shared<AnimatorController>("Bare"));
    LogCapture log;
    driver->Walk(true);
    driver->Attack();
    driver->Sit(true);
    EXPECT_TRUE(log.lines().empty());

    // With no Animator on the object the driver's animator is null, and both a trigger gesture and
    // a bool gesture must get by without it.
    GameObject& loose = GameObject::Create("NoAnimator");
    BossAnimation& lone = loose.AddComponent<BossAnimation>();
    lone.Wave();
    lone.Panic(true);
    EXPECT_EQ(lone.animator(), nullptr);
    lone.OnWaveComplete();  // no callback either
}
