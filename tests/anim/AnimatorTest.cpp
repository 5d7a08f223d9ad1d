/*
 * Drives animators on a small jointed model through real engine frames and checks which state
 * plays, what pose the joints take and which events are raised. Most tests build a controller from
 * parameters, states and transitions, attach it, set parameters and then run frames, because
 * transitions are taken during a frame and not in the setter. Frames advance by a sixtieth of a
 * second, while engine->Step gives a frame of a chosen length. The later tests cover lifetime:
 * joints that appear late, destroyed animators and objects kept across a scene load.
 */
#include <cmath>

#include "anim/Rig.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Log.h"

namespace {
using AnimatorTest = AnimTest;

// Idle <-> Walk on a bool; two attacks from any state on one trigger, told apart by an index;
// the attacks end on their exit time.
ControllerPtr Teacher() {
    // Each clip holds the arm at its own angle, so the pose tells the states apart: 20 in Walk,
    // for example.
    auto c = std::make_shared<AnimatorController>("Teacher");
    c->AddBool("Walk").AddInt("AttackIndex").AddTrigger("Attack").AddTrigger("Wave");
    c->AddState("Idle", HoldClip("Idle", 0, 1, true));
    c->AddState("Walk", HoldClip("Walk", 20, 1, true));
    c->AddState("Attack", HoldClip("Attack", 60, 0.5f));
    c->AddState("Special", HoldClip("Special", 80, 0.5f));
    c->AddState("Wave", HoldClip("Wave", 90, 0.5f));
    c->AddTransition("Idle", "Walk").If("Walk").Duration(0);
    c->AddTransition("Walk", "Idle").IfNot("Walk").Duration(0);
    c->AddTransition("Idle", "Wave").If("Wave").Duration(0);
    // Both transitions need the same trigger, and the index picks exactly one of them. An index
    // other than 0 or 1 takes neither.
    c->AddAnyStateTransition("Attack").If("Attack").Equals("AttackIndex", 0).Duration(0);
    c->AddAnyStateTransition("Special").If("Attack").Equals("AttackIndex", 1).Duration(0);
    // No condition besides the end of the clip, so an attack returns to Idle by itself after half
    // a second.
    c->AddTransition("Attack", "Idle").ExitTime(1).Duration(0);
    c->AddTransition("Special", "Idle").ExitTime(1).Duration(0);
    c->AddTransition("Wave", "Idle").ExitTime(1).Duration(0);
    return c;
}
}  // namespace

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreConsumed) {
    Animator& a = AddAnimator(Teacher());
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.SetBool("Walk", true);
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Walk");
    EXPECT_NEAR(ArmAngle(), 20, 1e-3) << "the new state's pose shows in the frame it starts";
    a.SetBool("Walk", false);
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");

    // The index and the trigger are both set before the frame runs, so the transition sees them
    // together.
    a.SetInteger("AttackIndex", 1);
    a.SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Special");
    EXPECT_FALSE(a.GetTrigger("Attack")) << "the transition uses the trigger up";
    // Three frames are 0.05 seconds, a tenth of the half-second clip, which is why the progress
    // below exceeds 0.05. A trigger still set would have restarted the any-state attack.
    Frames(3);
    EXPECT_EQ(a.currentStateName(), "Special") << "a used trigger does not fire the attack again";
    EXPECT_GT(a.normalizedTime(), 0.05f);

    // A trigger no transition can take yet waits: Wave only leaves Idle.
    a.SetTrigger("Wave");
    Frames(5);
    EXPECT_TRUE(a.GetTrigger("Wave"));
    Seconds(0.5f);  // Special ends on its exit time, then the waiting trigger fires from Idle
    EXPECT_EQ(a.currentStateName(), "Wave");
    EXPECT_FALSE(a.GetTrigger("Wave"));

    a.ResetTrigger("Attack");
    // Set and taken back before a frame runs, so no transition gets to see it. The reset before it
    // shows that clearing an unset trigger is harmless.
    a.SetTrigger("Attack");
    a.ResetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Wave");
}

TEST_F(AnimatorTest, UnknownParametersAreIgnoredSilentlyButWrongTypesAreReportedOnce) {
    Animator& a = AddAnimator(Teacher());
    LogCapture log;
    // Shared game code may set parameters a given controller lacks. Such calls change nothing, and
    // reading an unknown bool gives false.
    a.SetBool("Panic", true);
    a.SetTrigger("ChangeBoss");
    a.SetInteger("Nope", 3);
    a.SetFloat("Speed", 1);
    EXPECT_FALSE(a.GetBool("Panic"));
    Frames(2);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(a.currentStateName(), "Idle");

    a.SetBool("Attack", true);  // a trigger set as a bool: a mistake in game code
    a.SetBool("Attack", true);
    // The same mistake made twice gives one line, so a call repeated each frame would not flood
    // the log.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Attack' is a trigger"));
    EXPECT_FALSE(a.GetTrigger("Attack"));
}

TEST_F(AnimatorTest, ConditionModes) {
    struct Case {
        AnimatorParameterType type;
        ConditionMode mode;
        float threshold;
        float value;
        bool taken;
    };
    // Comparisons are strict: a value equal to the threshold fails both Greater and Less, for ints
    // and floats alike.
    const Case cases[] = {
        {AnimatorParameterType::Int, ConditionMode::Greater, 2, 3, true},
        {AnimatorParameterType::Int, ConditionMode::Greater, 2, 2, false},
        {AnimatorParameterType::Int, ConditionMode::Less, 2, 1, true},
        {AnimatorParameterType::Int, ConditionMode::Less, 2, 2, false},
        {AnimatorParameterType::Int, ConditionMode::Equals, 2, 2, true},
        {AnimatorParameterType::Int, ConditionMode::Equals, 2, 3, false},
        {AnimatorParameterType::Int, ConditionMode::NotEqual, 2, 3, true},
        {AnimatorParameterType::Int, ConditionMode::NotEqual, 2, 2, false},
        {AnimatorParameterType::Float, ConditionMode::Greater, 0.5f, 0.6f, true},
        {AnimatorParameterType::Float, ConditionMode::Greater, 0.5f, 0.5f, false},
        {AnimatorParameterType::Float, ConditionMode::Less, 0.5f, 0.4f, true},
        {AnimatorParameterType::Float, ConditionMode::Less, 0.5f, 0.5f, false},
        {AnimatorParameterType::Bool, ConditionMode::If, 0, 1, true},
        {AnimatorParameterType::Bool, ConditionMode::If, 0, 0, false},
        {AnimatorParameterType::Bool, ConditionMode::IfNot, 0, 0, true},
        {AnimatorParameterType::Bool, ConditionMode::IfNot, 0, 1, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto ctrl = std::make_shared<AnimatorController>();
        if (c.type == AnimatorParameterType::Int) ctrl->AddInt("p");
        if (c.type == AnimatorParameterType::Float) ctrl->AddFloat("p");
        // The default is the opposite of the value under test, so SetBool has to change it. With a
        // default equal to the value, a setter that did nothing would still pass.
        if (c.type == AnimatorParameterType::Bool) ctrl->AddBool("p", c.value == 0 ? true : false);
        // States without a clip are allowed and still take part in transitions.
        ctrl->AddState("A", nullptr);
        ctrl->AddState("B", nullptr);
        // The transition has no exit time and no fade, so the condition filled in below alone
        // decides whether B is reached in one frame.
        AnimatorTransition& t = ctrl->AddTransition("A", "B").Duration(0);
        switch (c.mode) {
            case ConditionMode::If:
                t.If("p");
                break;
            case ConditionMode::IfNot:
                t.IfNot("p");
                break;
            case ConditionMode::Greater:
                t.Greater("p", c.threshold);
                break;
            case ConditionMode::Less:
                t.Less("p", c.threshold);
                break;
            case ConditionMode::Equals:
                t.Equals("p", c.threshold);
                break;
            case ConditionMode::NotEqual:
                t.NotEqual("p", c.threshold);
                break;
        }
        // A new object for each case, so no state or parameter carries over from the one before.
        GameObject& go = GameObject::Create("m");
        Animator& a = go.AddComponent<Animator>();
        a.controller(ctrl);
        if (c.type == AnimatorParameterType::Int) a.SetInteger("p", static_cast<int>(c.value));
        if (c.type == AnimatorParameterType::Float) a.SetFloat("p", c.value);
        if (c.type == AnimatorParameterType::Bool) a.SetBool("p", c.value != 0);
        Frames(1);
        EXPECT_EQ(a.IsInState("B"), c.taken) << "case " << i;
        ++i;
    }
}

TEST_F(AnimatorTest, BrokenTransitionsAreReportedWhenBuiltAndNeverTaken) {
    LogCapture log;
    auto c = std::make_shared<AnimatorController>("Broken");
    c->AddBool("Walk");
    c->AddState("Idle", nullptr);
    c->AddState("Walk", nullptr);
    c->AddTransition("Idle", "Run").If("Walk");
    c->AddTransition("Idle", "Walk").If("Walkk");
    c->AddTransition("Idle", "Walk").Greater("Walk", 1);
    // One line each for the unknown target state, the misspelt parameter and the number comparison
    // on a bool. They are logged while building, before an animator uses the controller.
    EXPECT_EQ(log.lines().size(), 3u);
    Animator& a = AddAnimator(c);
    // Meets the condition of the first transition, so it is the absent target that keeps the
    // animator in Idle.
    a.SetBool("Walk", true);
    Frames(2);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeEndsOneShotsAndComesRoundEveryLoop) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Bored");
    c->AddState("Idle", HoldClip("Idle", 0, 1, true));
    c->AddState("Fidget", HoldClip("Fidget", 30, 0.5f));
    // In a looping state the exit point comes round at 0.5, 1.5 and so on. The condition must hold
    // when playback passes it.
    c->AddTransition("Idle", "Fidget").ExitTime(0.5f).If("Bored").Duration(0);
    c->AddTransition("Fidget", "Idle").ExitTime(1).Duration(0);
    Animator& a = AddAnimator(c);

    Seconds(0.6f);
    a.SetBool("Bored", true);  // just past this loop's exit point: waits for the next loop's
    // Playback is now at about 1.2 loops, between the exit points at 0.5 and 1.5.
    Seconds(0.6f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    // Reaches about 1.6 loops, past 1.5, so Fidget began roughly 0.1 seconds ago.
    Seconds(0.4f);
    EXPECT_EQ(a.currentStateName(), "Fidget");
    a.SetBool("Bored", false);
    Seconds(0.3f);  // 0.4 s into its half-second clip
    EXPECT_EQ(a.currentStateName(), "Fidget");
    // Brings Fidget to about 0.55 seconds, past the end of its half-second clip.
    Seconds(0.15f);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenAFrameSkipsOverThem) {
    auto once = std::make_shared<AnimationClip>("Throw", 0.2f);
    // Events at the very start and the very end are included, since both edges of a pass are easy
    // to lose.
    once->Event(0, "Begin").Event(0.05f, "Spawn").Event(0.1f, "Release").Event(0.2f, "End");
    auto loop = std::make_shared<AnimationClip>("Step", 0.1f, true);
    loop->Event(0.05f, "Foot");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Throw", once);
    c->AddState("Step", loop);
    auto& events = model->AddComponent<EventCounter>(
        std::vector<std::string>{"Begin", "Spawn", "Release", "End", "Foot"});
    Animator& a = AddAnimator(c);

    engine->Step(0.25f);  // one long frame covers the whole clip
    // The order matters as much as the count: events skipped over in one frame are still raised by
    // time.
    EXPECT_EQ(events.order, (std::vector<std::string>{"Begin", "Spawn", "Release", "End"}));
    Seconds(1);
    EXPECT_EQ(events.order.size(), 4u) << "a finished one-shot raises nothing more";

    events.order.clear();
    a.Play("Step");
    // Four frames of 0.25 seconds make one second, or ten passes of the 0.1 second clip, so each
    // skipped loop must raise its event.
    for (int i = 0; i < 4; ++i) engine->Step(0.25f);  // 2.5 loops a frame
    EXPECT_EQ(events.count("Foot"), 10);
    Seconds(1);  // and at a normal frame rate
    EXPECT_EQ(events.count("Foot"), 20);
}

TEST_F(AnimatorTest, AnEventHandlerMaySwitchStateOrHideTheModel) {
    auto clip = std::make_shared<AnimationClip>("Attack", 0.5f);
    // The first step of 0.25 reaches Hit at 0.2 and not Late at 0.3; the second would reach Late
    // if the old state still played.
    clip->Event(0.2f, "Hit").Event(0.3f, "Late");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Attack", clip);
    c->AddState("Idle", HoldClip("Idle", 0));
    auto& events = model->AddComponent<EventCounter>(std::vector<std::string>{"Late"});
    Animator& a = AddAnimator(c);
    int hits = 0;
    // The handler captures this by reference, so setting it later changes what the next Hit does.
    bool hide = false;
    // Changes the animator from inside its own event, so the animator must not go on using the old
    // state once the handler returns.
    events.RegisterMessage("Hit", [&] {
        ++hits;
        if (hide)
            model->SetActive(false);
        else
            a.Play("Idle");
    });
    engine->Step(0.25f);
    engine->Step(0.25f);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(events.count("Late"), 0) << "the rest of the old state's events are dropped";
    EXPECT_EQ(a.currentStateName(), "Idle");

    hide = true;
    a.Play("Attack");
    engine->Step(0.25f);
    engine->Step(0.25f);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(events.count("Late"), 0);
    // A hidden model's animator leaves the system, so it costs no update until it is shown again.
    EXPECT_EQ(scene->GetSystem<AnimatorSystem>().count(), 0u);
    model->SetActive(true);
    // Showing the model starts the controller over instead of resuming at 0.25 seconds, where it
    // was hidden.
    EXPECT_EQ(a.currentStateName(), "Attack") << "re-enabled: back to the default state";
    EXPECT_NEAR(a.normalizedTime(), 0, 1e-6);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesUnlessUnscaled) {
    auto clip = std::make_shared<AnimationClip>("Spin", 1.f, true);
    clip->Track("ArmR").Euler(0, {0, 0, 0}).Euler(1, {0, 0, 90});
    clip->Event(0.5f, "Half");
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    c->AddState("Spin", clip);
    c->AddState("Other", nullptr);
    c->AddAnyStateTransition("Other").If("Go");
    auto& events = model->AddComponent<EventCounter>(std::vector<std::string>{"Half"});
    Animator& a = AddAnimator(c);
    Seconds(0.25f);
    const float t = a.normalizedTime();
    const float angle = ArmAngle();
    // A quarter of the one-second turn to 90 degrees.
    EXPECT_NEAR(angle, 22.5f, 1.0f);

    Time::timeScale(0);
    // Would lead to Other on the next running frame, so remaining in Spin shows that conditions
    // are not even evaluated.
    a.SetTrigger("Go");
    Seconds(1);
    EXPECT_FLOAT_EQ(a.normalizedTime(), t);
    EXPECT_FLOAT_EQ(ArmAngle(), angle);
    EXPECT_EQ(events.count("Half"), 0);
    EXPECT_EQ(a.currentStateName(), "Spin") << "no transitions while time stands still";

    // The trigger outlived the pause. Left set, it would take the animator to Other as soon as
    // unscaled time moves it.
    a.ResetTrigger("Go");
    a.updateMode = AnimatorUpdateMode::UnscaledTime;
    // The clip goes from about 0.25 to 0.75 with the time scale still at zero, passing the event
    // at 0.5 once.
    Seconds(0.5f);
    EXPECT_NEAR(a.normalizedTime(), t + 0.5f, 0.02f);
    EXPECT_EQ(events.count("Half"), 1);
}

TEST_F(AnimatorTest, CrossFadeBlendsTheJointBetweenBothPoses) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Raise");
    // The last argument is the height of the hips, so the fade can be checked on a position as
    // well as on a rotation.
    c->AddState("Down", HoldClip("Down", 0, 1, true, 0));
    c->AddState("Up", HoldClip("Up", 90, 1, true, 1));
    c->AddTransition("Down", "Up").If("Raise").Duration(0.5f);
    Animator& a = AddAnimator(c);
    Frames(1);
    a.SetBool("Raise", true);
    Frames(1);
    EXPECT_TRUE(a.IsInTransition());
    // The state being faded to counts as current from the first frame of the fade, not from its
    // end.
    EXPECT_EQ(a.currentStateName(), "Up");
    // Half of the 0.5 second fade: the arm is midway between 0 and 90 degrees, and the hips midway
    // between 0 and 1.
    Seconds(0.25f);
    EXPECT_NEAR(ArmAngle(), 45, 2.f);
    EXPECT_NEAR(hips->localPosition().y, 0.5f, 0.02f);
    Seconds(0.3f);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_NEAR(ArmAngle(), 90, 1e-3);
    EXPECT_NEAR(hips->localPosition().y, 1, 1e-5);

    // A fade cut short by another starts from the pose on screen: no jump between frames.
    a.CrossFade("Down", 0.4f);
    Seconds(0.2f);
    const float mid = ArmAngle();
    EXPECT_NEAR(mid, 45, 3.f);
    a.CrossFade("Up", 0.4f);
    Frames(1);
    // One frame is about 4 percent of the 0.4 second fade, so the arm moves some 2 degrees from
    // 45. Starting from the full pose of either state would jump by about 45.
    EXPECT_NEAR(ArmAngle(), mid, 6.f);
    Seconds(0.5f);
    EXPECT_NEAR(ArmAngle(), 90, 1e-3);
}

TEST_F(AnimatorTest, JointsBindLateByPathOrNameAndMissingOnesAreReported) {
    // The controller is set before the model's arm exists, as a prefab recipe may do it.
    GameObject& pupil = GameObject::Create("Pupil");
    auto clip = std::make_shared<AnimationClip>("Wave", 1, true);
    // A path is followed from the animator's object. The plain name "Elbow" is found deeper down,
    // under Body/Hand, and "Tail" matches nothing.
    clip->Track("Body/Hand").Euler(0, {0, 0, 40});
    clip->Track("Elbow").Euler(0, {0, 0, 10});
    clip->Track("Tail").Euler(0, {0, 0, 99});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Wave", clip);
    Animator& a = pupil.AddComponent<Animator>();
    a.controller(c);
    Transform& body = GameObject::Create("Body", &pupil.transform()).transform();
    Transform& hand = GameObject::Create("Hand", &body).transform();
    Transform& elbow = GameObject::Create("Elbow", &hand).transform();
    // Opened before the first frame, since joints are looked up then and not when the controller
    // is set.
    LogCapture log;
    Frames(1);
    EXPECT_NEAR(quat::ToEuler(hand.localRotation()).z, 40, 1e-3);
    EXPECT_NEAR(quat::ToEuler(elbow.localRotation()).z, 10, 1e-3);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Tail'"));
    Frames(5);
    // The failed lookup is not reported again in later frames.
    EXPECT_EQ(log.lines().size(), 1u);
    Destroy(elbow.gameObject());
    Frames(2);  // a joint destroyed under a playing animator is skipped
}

TEST_F(AnimatorTest, DestroyedAnimatorLeavesItsSystem) {
    Animator& a = AddAnimator(Teacher());
    GameObject& other = GameObject::Create("Other");
    other.AddComponent<Animator>().controller(Teacher());
    AnimatorSystem& sys = scene->GetSystem<AnimatorSystem>();
    EXPECT_EQ(sys.count(), 2u);
    // Removes the component and leaves its object alive, while the second case destroys the whole
    // object. Each count is read after a frame has run.
    Destroy(&a);
    Frames(1);
    EXPECT_EQ(sys.count(), 1u);
    Destroy(other);
    Frames(1);
    EXPECT_EQ(sys.count(), 0u);
}

TEST_F(AnimatorTest, PlayUnknownStateWarnsAndKeepsPlaying) {
    Animator& a = AddAnimator(Teacher());
    LogCapture log;
    a.Play("Dance");
    // Both ways of switching refuse an unknown name and leave the current state as it was.
    a.CrossFade("Dance", 0.2f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Dance'"));
    // The second argument is where to start as a share of the clip, so 0.5 begins halfway through.
    a.Play("Walk", 0.5f);
    EXPECT_EQ(a.currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, KeepsPlayingOnAnObjectKeptAcrossASceneLoad) {
    auto clip = std::make_shared<AnimationClip>("Spin", 1.f, true);
    clip->Track("ArmR").Euler(0, {0, 0, 0}).Euler(1, {0, 0, 90});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Spin", clip);
    Animator& a = AddAnimator(c);
    Frames(6);
    DontDestroyOnLoad(*model);
    engine->LoadSceneNow("Test");  // the old scene and its animator system go at once
    // Read after the load, so the difference covers just the six frames that follow: 6/60 = 0.1 of
    // the one-second clip. It would be zero if no system had taken the animator over.
    const float before = a.normalizedTime();
    Frames(6);
    EXPECT_NEAR(a.normalizedTime() - before, 0.1f, 1e-4);

    // And when the old scene's system sees the move first.
    GameObject& local = GameObject::Create("Local");
    Animator& b = local.AddComponent<Animator>();
    b.controller(c);
    Frames(1);
    DontDestroyOnLoad(local);
    // These frames run while the old scene still exists, so its system meets the moved object
    // before the load. In the first part the load came at once.
    Frames(6);
    engine->LoadSceneNow("Test");
    Frames(6);
    // 1 + 6 + 6 = 13 frames of a one-second clip. A frame updated by two systems, or by none,
    // would miss this by a sixtieth.
    EXPECT_NEAR(b.normalizedTime(), 13.f / 60, 1e-4);
}
