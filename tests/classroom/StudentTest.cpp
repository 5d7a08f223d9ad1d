// The classmates: their models, idle gestures, greetings, sit-downs, pranks and the one-second clock.
#include <cmath>
#include <map>
#include <set>

#include "classroom/BossAnimation.h"
#include "classroom/BossBehaviour.h"
#include "classroom/Student.h"
#include "classroom/StudentManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "player/Player.h"
#include "player/PrankFixture.h"
#include "shell/DataContainer.h"
#include "shell/Prefs.h"
#include "shell/StringConst.h"

using namespace prank;

namespace {

// These names must match the animator triggers exactly, since the helpers look them up by string.
constexpr const char* kIdleGestures[] = {"Read", "HandUp", "LookArround"};

// A pupil's animator: the gesture triggers, and a throw clip whose events put the object in the
// hand at 0.3 s and release it at 0.6 s.
ControllerPtr PupilController() {
    auto c = std::make_shared<AnimatorController>("Pupil");
    for (const char* t :
         {"Left", "Right", "LookArround", "SitDown", "StandUp", "Read", "Wave", "HandUp", "Throw"})
        c->AddTrigger(t);
    auto throwClip = std::make_shared<AnimationClip>("Throw", 1.0f);
    throwClip->Event(0.3f, "OnSpawnBall");
    throwClip->Event(0.6f, "OnThrowBall");
    c->AddState("Idle", nullptr);
    c->AddState("Throw", throwClip);
    // A throw can start from whatever state the pupil is in and without a blend, so the clip's
    // event times count from the moment the trigger is used.
    c->AddAnyStateTransition("Throw").If("Throw").Duration(0);
    c->AddTransition("Throw", "Idle").ExitTime(1).Duration(0);
    return c;
}

// Sets a teacher and a floor, and builds classmates on request. Tests run a frame after building
// one and before they look at its chosen model, and they read gestures by consuming triggers.
class StudentTest : public PrankTest {
protected:
    void SetUp() override {
        PrankTest::SetUp();
        pools = &Pools();
        Floor();
        GameObject& data = GameObject::Create("DataContainer");
        // With a single item in the container there is no choice of what a classmate throws, so
        // the damage of 6 can be checked exactly. Its reward of 5 coins would show up in the
        // savings if a classmate's hit were paid for.
        data.AddComponent<DataContainer>().Items = {
            {.id = 0, .type = ObjectType::PaperBall, .damage = 6, .rewardActionCoin = 5}};
        teacher = &Teacher({0, 0.9f, 3});
    }

    // A classmate at `at` whose object holds `models` alternative models (inactive, each with its
    // animator, driver and hand point).
    Student& Classmate(const Vector3& at, int models = 2,
                       const ControllerPtr& controller = PupilController()) {
        // The default controller argument is evaluated anew at each call, so two classmates never
        // share one, though the models of one classmate do.
        engine->BeginBuild();
        GameObject& go = GameObject::Create("Classmate");
        go.transform().position(at);
        go.AddComponent<AudioSource>();
        Student& s = go.AddComponent<Student>();
        for (int i = 0; i < models; ++i) {
            GameObject& model = GameObject::Create("Model" + std::to_string(i), &go.transform());
            model.AddComponent<Animator>().controller(controller);
            auto& driver = model.AddComponent<BossAnimation>();
            GameObject& hand = GameObject::Create("Hand", &model.transform());
            hand.transform().localPosition({0.2f, 1.0f, 0.3f});
            driver.ThrowPos = &hand.transform();
            // Every model starts switched off, so one found active later was picked by the
            // classmate itself.
            model.SetActive(false);
        }
        engine->EndBuild(go);
        // The teacher is assigned before any further frame runs, so the classmate has her from its
        // first frame on.
        s.boss = teacher;
        return s;
    }
    static Animator* AnimatorOf(Student& s) {
        // Null as long as no model has been chosen.
        return s.thisAnimation ? s.thisAnimation->animator() : nullptr;
    }
    // Takes (and clears) a trigger the animator has not used.
    static bool Took(Student& s, const char* trigger) {
        Animator* a = AnimatorOf(s);
        if (!a || !a->GetTrigger(trigger)) return false;
        // Clearing the trigger makes a query count once: asking again returns false until the
        // gesture is set anew. Some tests call these helpers just to discard a gesture that is
        // already waiting.
        a->ResetTrigger(trigger);
        return true;
    }
    static bool AnyIdleGesture(Student& s) {
        bool any = false;
        // The |= does not stop at the first hit, so all three triggers are cleared. A || would
        // leave later ones set, to be mistaken for a new gesture on the next query.
        for (const char* g : kIdleGestures) any |= Took(s, g);
        return any;
    }
    int Laughs() const {
        int n = 0;
        // Which laugh clip plays may vary, so the counts of all of them are added up. The sum
        // covers the whole test, and callers compare it with an earlier value.
        for (auto clip : StringConst::SOUND_STUDENT_LAUGH) n += audio->PlayCount(clip);
        return n;
    }

    ObjectPools* pools = nullptr;
    Boss* teacher = nullptr;
};

TEST_F(StudentTest, AClassmateWearsOneOfItsModelsButNeverTheLast) {
    std::set<int> chosen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed for each round makes the forty picks the same on every run, while different
        // seeds let both permitted models turn up.
        Random::InitState(seed);
        Student& s = Classmate({0, 0, 0}, 3);
        Frames(1);
        int active = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (s.transform().GetChild(i)->gameObject().activeSelf()) {
                active = i;
                ++count;
            }
        // Exactly one active model is required before the index is used, because it would still be
        // -1 if none were found.
        ASSERT_EQ(count, 1);
        chosen.insert(active);
        EXPECT_EQ(s.thisAnimation->gameObject().name(), "Model" + std::to_string(active));
        EXPECT_EQ(s.throwPos.get(), s.thisAnimation->ThrowPos.get());
        Destroy(s.gameObject());
    }
    // Of three models only indices 0 and 1 are ever worn: the last is outside the range of the
    // pick.
    EXPECT_EQ(chosen, (std::set<int>{0, 1}));
    // With a single model the range is empty and that one is worn.
    Student& single = Classmate({0, 0, 0}, 1);
    Frames(1);
    EXPECT_TRUE(single.transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(StudentTest, IdleGesturesComeEveryThreeToFiveSeconds) {
    Student& s = Classmate({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(AnyIdleGesture(s)) << "one at start";
    double last = Time::time();
    int gestures = 0;
    while (Time::time() < 60) {
        Frames(1);
        if (AnyIdleGesture(s)) {
            const double gap = Time::time() - last;
            // The lower limit allows for rounding alone. The upper one adds 0.02 s because a
            // gesture is noticed only when a frame ends.
            EXPECT_GE(gap, 3.0 - 1e-3);
            EXPECT_LE(gap, 5.0 + 0.02);
            last = Time::time();
            ++gestures;
        }
    }
    // Even with the longest gap of about 5 s, eleven gestures fit into the minute. A twelfth could
    // fall just outside it because of the extra frame time.
    EXPECT_GE(gestures, 11);
}

TEST_F(StudentTest, AGreetedClassmateSaysHelloWavesTurnsBackAndGoesOnWithItsGestures) {
    Student& s = Classmate({0, 0, 0});
    GameObject& me = GameObject::Create("PlayerPupil");
    me.transform().position({3, 0, 0});
    Player& player = me.AddComponent<Player>();
    s.player = &player;
    Frames(1);
    // The gesture made at the start is thrown away here, or it would be taken for one made during
    // the wave.
    AnyIdleGesture(s);
    s.LookAtPlayer();
    int hellos = 0;
    // One greeting is spoken, but any of the clips may be the one, so the plays of all are added.
    for (auto clip : StringConst::SOUND_STUDENT_HELLO) hellos += audio->PlayCount(clip);
    EXPECT_EQ(hellos, 1);
    EXPECT_TRUE(Took(s, "Wave"));
    Seconds(0.6f);
    // The player stands 3 m along x from the classmate, so facing the player means a forward
    // direction of x = 1.
    EXPECT_NEAR(s.transform().forward().x, 1.0f, 1e-3f) << "turned to the player";
    // Six seconds is longer than the longest pause between gestures, so silence for that long
    // means they are suspended and not merely late.
    Seconds(6);
    EXPECT_FALSE(AnyIdleGesture(s)) << "no idle gestures while it waves";
    // The test controller has no wave clip to send this event, so the test reports the end itself.
    // A gesture must follow at once, and the turn back to angle 0 takes up to 0.6 s.
    s.thisAnimation->OnWaveComplete();  // the end of the wave clip
    EXPECT_TRUE(AnyIdleGesture(s));
    Seconds(0.6f);
    EXPECT_NEAR(s.transform().eulerAngles().y, 0.0f, 1e-2f);
}

TEST_F(StudentTest, ThePunishedClassmateResumesItsGesturesThreeToFiveSecondsLater) {
    Student& s = Classmate({0, 0, 0});
    Frames(1);
    AnyIdleGesture(s);
    Seconds(1);
    AnyIdleGesture(s);
    // The hit comes a second into a pause that began at the start. If it did not begin a new
    // pause, a gesture could come as early as 2 s from here.
    s.Hit();
    // The checks at 2.95 s and at 5.05 s after the hit lie just outside the range of 3 to 5 s, so
    // one gesture has to fall between them.
    Seconds(2.95f);
    EXPECT_FALSE(AnyIdleGesture(s));
    Seconds(2.1f);
    EXPECT_TRUE(AnyIdleGesture(s));
}

TEST_F(StudentTest, SittingDownLooksLeftThenRightThenStandsUp) {
    Student& s = Classmate({0, 0, 0});
    Frames(1);
    s.Sit(true);
    EXPECT_TRUE(Took(s, "SitDown"));
    // The times all count from the moment of sitting down, not from the previous step.
    const std::pair<float, const char*> steps[] = {{1.5f, "Left"}, {3.0f, "Right"}, {4.5f, "StandUp"}};
    const double t0 = Time::time();
    for (const auto& [at, trigger] : steps) {
        // Each step has a window of 0.05 s on either side. For Left at 1.5 s, every frame up to
        // 1.45 s must be without it, and by about 1.55 s it must be there.
        while (Time::time() < t0 + at - 0.05) {
            Frames(1);
            EXPECT_FALSE(Took(s, trigger)) << trigger << " too early";
        }
        Seconds(0.1f);
        EXPECT_TRUE(Took(s, trigger)) << trigger;
    }
    EXPECT_TRUE(AnyIdleGesture(s)) << "gestures resume when it stands";
}

TEST_F(StudentTest, AClassmatesPrankFliesAtTheTeacherAndCountsWithoutCoins) {
    // 3 m in front of her: the throw force is 3 / 0.85 x 2 along the line to her, plus one up.
    Student& s = Classmate({0, 0, 0});
    Frames(1);
    const Vector3 force = s.GetBallForce();
    const Vector3 hand = s.throwPos->position();
    const Vector3 d = glm::normalize(teacher->transform().position() - hand);
    // Strength depends on depth alone and is measured from the hand, not the feet. With the hand
    // at z 0.3 and the teacher at 3, that is 2.7 / 0.85 x 2, about 6.35. The upward part is added
    // afterwards and does not grow with distance.
    const float strength = std::abs(hand.z - 3.0f) / 0.85f * 2.0f;
    EXPECT_NEAR(glm::distance(force, d * strength + vec::up), 0.0f, 1e-4f);
    EXPECT_NEAR(s._force, strength, 1e-4f);

    s.thisAnimation->Throw();  // what the clock does
    // 0.45 s lies between the clip's spawn at 0.3 s and its release at 0.6 s, the only stretch in
    // which the ball is in the hand. The next wait goes to 0.75 s, past the release.
    Seconds(0.45f);
    Ball* held = s.currentBall.get();
    ASSERT_NE(held, nullptr) << "the clip's spawn moment put a paper ball in its hand";
    EXPECT_EQ(held->transform().parent(), s.throwPos.get());
    EXPECT_EQ(held->owner.get(), &s);
    EXPECT_EQ(held->damage, 6);
    EXPECT_NEAR(held->transform().lossyScale().x, 1.0f, 1e-4f) << "held at its own size";
    Seconds(0.3f);
    EXPECT_EQ(s.currentBall.get(), nullptr);
    EXPECT_EQ(audio->PlayCount("ThrowItem"), 1);
    Seconds(1);
    EXPECT_EQ(Points(), 6);
    // The teacher here has no movement component, so the points above were counted without one.
    EXPECT_EQ(teacher->bossMovement.get(), nullptr);
    Seconds(2);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 0) << "classmates earn the player nothing";
}

TEST_F(StudentTest, AClassmateThatFiresPutsTheGunBack) {
    // Replacing the whole list leaves the paper clip as the only item, so each prank is now a shot
    // and not a throw.
    DataContainer::Instance().Items = {{.id = 1, .type = ObjectType::PaperClip, .damage = 2}};
    Student& s = Classmate({0, 0, 0});
    Frames(1);
    // Two rounds show that the first one leaves the classmate able to fire again. Each wait
    // outlasts the one-second clip, so the animator is idle before the next trigger.
    for (int prank = 0; prank < 2; ++prank) {
        s.thisAnimation->Throw();
        Seconds(1.2f);
    }
    EXPECT_EQ(s.throwPos->childCount(), 0) << "nothing piles up in its hand";
    std::vector<Bullet*> bullets;
    engine->FindObjectsOfType(bullets);
    EXPECT_EQ(bullets.size(), 2u);
    for (Bullet* b : bullets) EXPECT_EQ(b->owner.get(), &s);
}

// What the clock did at each whole second: pranks (a "Throw"), class sit-downs, laughs.
struct ClockLog {
    // Seconds without an entry had no such event. Sit-downs add one for each pupil, so the whole
    // class sitting down counts as 3.
    std::map<int, int> pranks, sitDowns, laughs;
};

// Adds the manager whose clock prompts the pranks, with three classmates standing in a row. Run
// plays time forward and files what it sees under whole seconds of that clock.
class StudentClockTest : public StudentTest {
protected:
    void SetUp() override {
        StudentTest::SetUp();
        engine->BeginBuild();
        GameObject& go = GameObject::Create("StudentManager");
        manager = &go.AddComponent<StudentManager>();
        manager->boss = teacher;
        engine->EndBuild(go);
        // Without a throw clip the "Throw" trigger stays set for the test to see.
        for (int i = 0; i < 3; ++i)
            manager->listStudent.emplace_back(&Classmate({-1.0f + i, 0, 0}, 2, GesturesOnly()));
        Frames(1);
        clockStart = Time::time();  // its first second starts with this frame
    }
    static ControllerPtr GesturesOnly() {
        auto c = std::make_shared<AnimatorController>("Pupil");
        for (const char* t :
             {"Left", "Right", "LookArround", "SitDown", "StandUp", "Read", "Wave", "HandUp", "Throw"})
            c->AddTrigger(t);
        c->AddState("Idle", nullptr);
        return c;
    }
    // Runs `seconds` more; the log counts seconds from the clock's start.
    ClockLog Run(int seconds, float dt = 1.f / 60.f) {
        ClockLog log;
        // The extra half second makes sure that events of the last whole second are still seen,
        // without a full further second at normal frame length.
        const double end = Time::time() + seconds + 0.5;
        int laughs = Laughs();
        while (Time::time() < end) {
            Frames(1, dt);
            // Rounding to the nearest second puts an event in its place even if the frame that
            // shows it falls slightly before or after. At 4.99 s or 5.02 s it belongs to second 5.
            const int second = static_cast<int>(std::lround(Time::time() - clockStart));
            int sat = 0;
            for (auto& s : manager->listStudent) {
                // Reading the triggers here also clears them, so each prank is logged in one frame
                // only and the next one can be seen.
                log.pranks[second] += Took(*s, "Throw");
                sat += Took(*s, "SitDown");
            }
            if (sat) log.sitDowns[second] += sat;
            // The play counts only grow, so the difference from the previous frame gives the
            // laughs that are new.
            if (Laughs() != laughs) log.laughs[second] += Laughs() - laughs;
            laughs = Laughs();
        }
        return log;
    }
    StudentManager* manager = nullptr;
    double clockStart = 0;
};

}  // namespace

TEST_F(StudentClockTest, EveryFifthSecondBringsASitDownOrAPrankAndEverySeventhALaugh) {
    EXPECT_EQ(manager->listStudent[0]->boss.get(), teacher) << "the manager hands out the teacher";
    const ClockLog log = Run(140);
    int ticks = 0, sitDowns = 0;
    for (int second = 1; second <= 140; ++second) {
        // The log is constant here and holds no entry for many seconds, so presence is tested
        // before at(), which throws on a missing key.
        const int pranks = log.pranks.count(second) ? log.pranks.at(second) : 0;
        const int sat = log.sitDowns.count(second) ? log.sitDowns.at(second) : 0;
        const int laughs = log.laughs.count(second) ? log.laughs.at(second) : 0;
        if (second % 5 == 0) {
            ++ticks;
            // She teaches with her back turned: a sit-down of all three, or one pupil's prank.
            EXPECT_TRUE((sat == 3 && pranks == 0) || (sat == 0 && pranks == 1)) << "second " << second;
            sitDowns += sat == 3;
        } else {
            EXPECT_EQ(pranks, 0) << "second " << second;
            EXPECT_EQ(sat, 0) << "second " << second;
        }
        // Laughs keep their own rhythm, whatever the fifth seconds bring. At second 35 both are
        // due, and the log must show a laugh besides the sit-down or the prank.
        EXPECT_EQ(laughs, second % 7 == 0 ? 1 : 0) << "second " << second;
    }
    // 140 seconds hold 28 multiples of five, and the limit below is half of them.
    EXPECT_EQ(ticks, 28);
    EXPECT_LT(sitDowns, 14) << "a sit-down is the rarer outcome";
    EXPECT_EQ(manager->timeCount, 140);
}

TEST_F(StudentClockTest, FifthSecondsBringSitDownsAndPranksAtTheirChancesWhateverSheDoes) {
    GameObject& t = teacher->gameObject();
    BossBehaviour& behaviour = t.AddComponent<BossBehaviour>();
    teacher->bossBehaviour = &behaviour;
    // A sit-down 11 times in 100; otherwise a prank, unless she is watching the class, when only
    // 40 in 100 of the rest bring one.
    struct Case {
        BossState state;
        double sitDown, prank;
    };
    // While she teaches, the two chances add up to 1, so no check stays quiet. While she watches,
    // 0.89 x 0.4 = 0.356: of 1000 checks about 110 bring a sit-down, 356 a prank and 534 nothing.
    const Case cases[] = {
        {BossState::Teaching, 0.11, 0.89},
        {BossState::Looking, 0.11, 0.89 * 0.4},
        {BossState::Finding, 0.11, 0.89 * 0.4},
    };
    constexpr int kChecks = 1000;
    // Within four standard deviations of the expected count (a seeded run, so always the same).
    auto near = [](int count, double chance) {
        // For a chance of 0.11 the mean is 110 and the deviation is the root of 110 x 0.89, about
        // 9.9. Counts from 71 to 149 therefore pass.
        const double mean = kChecks * chance;
        return std::abs(count - mean) <= 4 * std::sqrt(mean * (1 - chance));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(c.state));
        behaviour.currentState = c.state;
        // One frame a game second (quarter-second frames at four times the pace): the clock counts
        // whole seconds, and the run stays short.
        const int first = manager->timeCount + 1;
        Time::timeScale(4);
        const ClockLog log = Run(5 * kChecks, 0.25f);
        // The pace is put back before the checks, because a failing ASSERT_TRUE below leaves the
        // test at once and would skip this line.
        Time::timeScale(1);
        int pranks = 0, sitDowns = 0, quiet = 0, between = 0;
        // Any 5000 seconds in a row contain exactly 1000 multiples of five, so it does not matter
        // on which second the case begins.
        for (int second = first; second < first + 5 * kChecks; ++second) {
            const int p = log.pranks.count(second) ? log.pranks.at(second) : 0;
            const int s = log.sitDowns.count(second) ? log.sitDowns.at(second) : 0;
            if (second % 5) {
                between += p + s;
                continue;
            }
            // Unlike in the run with her back turned, a fifth second may pass with nothing at all,
            // so no prank is accepted as well as one.
            ASSERT_TRUE((s == 3 && p == 0) || (s == 0 && p <= 1)) << "second " << second;
            pranks += p;
            sitDowns += s == 3;
            quiet += p == 0 && s == 0;
        }
        EXPECT_EQ(between, 0) << "nothing between the fifth seconds";
        // Each check must have ended in exactly one of the three outcomes, so together they have
        // to give the full number.
        EXPECT_EQ(pranks + sitDowns + quiet, kChecks);
        EXPECT_TRUE(near(sitDowns, c.sitDown)) << sitDowns << " sit-downs";
        EXPECT_TRUE(near(pranks, c.prank)) << pranks << " pranks";
    }
}
