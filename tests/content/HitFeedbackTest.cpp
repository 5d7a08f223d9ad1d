// What the player sees and hears of hits and dangers in a chapter, on simulated time: the cue half
// a second before she turns round, the "!" while a classmate's prank flies at her back, the "+N"
// and the flash of a hit, the jolt of the punished view and the held item on the throw button.
// None of it may change her rules.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ChapterFixture.h"
#include "classroom/BossAnimation.h"
#include "classroom/ClassmateWarning.h"
#include "classroom/TeacherFeedback.h"
#include "classroom/TurnCue.h"
#include "content/ThrowButtonView.h"
#include "platform/render/MeshRenderer.h"
#include "player/Ball.h"
#include "player/CameraShake.h"
#include "player/ObjectPools.h"
#include "screens/FloatingPoints.h"
#include "screens/PopupBusted.h"
#include "shell/DataContainer.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class HitFeedback : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        Load("Chapter 1");
        QuietClass();
    }
    Student& Classmate(int i = 0) { return *Find<StudentManager>()->listStudent[static_cast<size_t>(i)]; }
    Animator& TeacherAnimator() { return *Teacher().bossMovement->bossAnimation->animator(); }
    TurnCue& Cue() { return *Find<TurnCue>(); }
    NullAudioBackend& Audio() { return static_cast<NullAudioBackend&>(AudioBackend::Current()); }
    // A paper ball of `owner`'s that strikes her now.
    Ball& HitBy(Student& owner, int damage = 10) {
        Ball* ball = ObjectPools::Instance().GetObject(ObjectType::PaperBall);
        ball->transform().SetParent(nullptr, true);
        ball->transform().position(Teacher().transform().position() + Vector3(0, 1.2f, -0.3f));
        ball->owner = &owner;
        ball->isHitted = false;
        ball->damage = damage;
        Teacher().OnHitBall(ball);
        return *ball;
    }
};

TEST_F(HitFeedback, TheTurnCueComesOncePerTurnHalfASecondBeforeIt) {
    TurnCue& cue = Cue();
    Animator& animator = TeacherAnimator();
    Audio().ClearRecords();
    std::vector<double> cues, turns;
    int seen = cue.cueCount();
    BossState last = State();
    for (int f = 0; f < 30 * 60; ++f) {
        Frames(1);
        if (cue.cueCount() != seen) {
            seen = cue.cueCount();
            cues.push_back(Time::time());
            EXPECT_EQ(animator.speed(), 0.f) << "her writing stops with the cue";
            EXPECT_TRUE(cue.hint->activeSelf());
        }
        if (last == BossState::Teaching && State() == BossState::Looking) {
            turns.push_back(Time::time());
            Frames(1);
            EXPECT_EQ(animator.speed(), 1.f) << "she moves again as she turns";
            EXPECT_FALSE(cue.hint->activeSelf());
        }
        last = State();
    }
    // Teaching 5 s, looking 4 s: three turns in 30 s, each announced once.
    ASSERT_EQ(turns.size(), 3u);
    ASSERT_EQ(cues.size(), turns.size());
    for (size_t i = 0; i < turns.size(); ++i)
        EXPECT_NEAR(turns[i] - cues[i], TurnCue::kLeadTime, kFrame + 1e-4) << "turn " << i;
    EXPECT_EQ(Audio().PlayCount(TurnCue::kSound), 3);
}

TEST_F(HitFeedback, AHitThatTurnsHerGivesNoCueAndOneDuringTheCueEndsIt) {
    TurnCue& cue = Cue();
    Animator& animator = TeacherAnimator();
    // A hit 3 s into her teaching turns her at once: nothing to announce.
    Seconds(3);
    ASSERT_EQ(State(), BossState::Teaching);
    const int before = cue.cueCount();
    HitBy(Classmate());
    ASSERT_EQ(State(), BossState::Looking);
    Seconds(1);
    EXPECT_EQ(cue.cueCount(), before);

    // Back at the board: the cue starts, a hit in it turns her early, and the cue is over.
    ASSERT_TRUE(RunUntil(10, [&] { return cue.cueing(); }));
    const int cued = cue.cueCount();
    Seconds(0.2f);
    HitBy(Classmate());
    ASSERT_EQ(State(), BossState::Looking);
    Frames(1);
    EXPECT_FALSE(cue.cueing());
    EXPECT_EQ(animator.speed(), 1.f);
    EXPECT_FALSE(cue.hint->activeSelf());
    Seconds(1);
    EXPECT_EQ(cue.cueCount(), cued);
}

TEST_F(HitFeedback, TheMarkWarnsOfAClassmatesPrankFromItsWindUpToItsHit) {
    // Only paper balls in the classmates' hands: a prank that turns her round.
    std::vector<ActionItemData>& items = DataContainer::Instance().Items;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const ActionItemData& d) { return d.type != ObjectType::PaperBall; }),
                items.end());
    ASSERT_EQ(items.size(), 1u);
    ClassmateWarning& warning = *Find<ClassmateWarning>();
    Seconds(0.5f);  // 4.5 s before she turns by herself
    ASSERT_EQ(State(), BossState::Teaching);
    const int points = GameManager::Instance().currentPoint;
    Classmate(2).thisAnimation->Throw();
    double shownAt = -1, hitAt = -1;
    int spans = 0;
    bool wasShown = false;
    for (int f = 0; f < 3 * 60 && hitAt < 0; ++f) {
        Frames(1);
        const bool shown = warning.marker->activeSelf();
        if (shown && !wasShown) ++spans, shownAt = shownAt < 0 ? Time::time() : shownAt;
        wasShown = shown;
        if (GameManager::Instance().currentPoint != points) {
            hitAt = Time::time();
            EXPECT_EQ(State(), BossState::Looking) << "the classmate's hit turned her";
        }
    }
    ASSERT_GT(hitAt, 0) << "the classmate's ball never struck her";
    ASSERT_GT(shownAt, 0) << "no warning";
    EXPECT_EQ(spans, 1);
    EXPECT_GE(hitAt - shownAt, 0.3) << "time enough to hold the throw";
    Frames(1);
    EXPECT_FALSE(warning.marker->activeSelf()) << "gone once it struck";

    // While she looks, a classmate's prank is her business and the classmate's: no mark.
    ASSERT_EQ(State(), BossState::Looking);
    Classmate(3).thisAnimation->Throw();
    bool incoming = false;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        incoming = incoming || warning.incoming();
        EXPECT_FALSE(warning.marker->activeSelf());
    }
    EXPECT_TRUE(incoming) << "the prank was followed all the same";
}

TEST_F(HitFeedback, AHitFlashesHerAndItsPointsRiseAndFade) {
    FloatingPoints& labels = *Find<FloatingPoints>();
    TeacherFeedback& feedback = *Find<TeacherFeedback>();
    std::vector<MeshRenderer*> renderers;
    feedback.model->gameObject().GetComponentsInChildren<MeshRenderer>(renderers, true);
    ASSERT_FALSE(renderers.empty());
    std::vector<Color> base;
    for (MeshRenderer* r : renderers) base.push_back(r->color);

    Seconds(0.5f);
    HitBy(ThePlayer(), 12);
    ASSERT_EQ(labels.showing(), 1);
    const Text* shown = nullptr;
    for (const Ref<Text>& t : labels.labels)
        if (t && t->gameObject().activeSelf()) shown = t.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "+12") << "the anger points the hit gave";
    EXPECT_GT(shown->color().r, shown->color().b + 0.4f) << "the player's hit is golden";
    EXPECT_GT(renderers.front()->color.r, base.front().r * 1.5f) << "she flashes";
    const float size = shown->fontSize;
    const float y0 = shown->transform().position().y;

    Seconds(0.5f);
    EXPECT_GT(shown->transform().position().y, y0 + 40) << "it rises";
    EXPECT_LT(shown->color().a, 1.f) << "and fades";
    for (size_t i = 0; i < renderers.size(); ++i) {
        EXPECT_EQ(renderers[i]->color.r, base[i].r) << "the flash is over, her colours as they were";
        EXPECT_EQ(renderers[i]->color.g, base[i].g);
    }
    Seconds(0.5f);
    EXPECT_EQ(labels.showing(), 0);
    EXPECT_FALSE(shown->gameObject().activeSelf());

    // A classmate's hit is smaller and pale: the player's own hits stand out.
    ASSERT_TRUE(RunUntil(10, [&] { return State() == BossState::Teaching && !Teacher().IsImmortal; }));
    HitBy(Classmate(), 7);
    for (const Ref<Text>& t : labels.labels)
        if (t && t->gameObject().activeSelf()) shown = t.get();
    EXPECT_EQ(shown->text(), "+7");
    EXPECT_LT(shown->fontSize, size * 0.85f);
}

TEST_F(HitFeedback, HerSlapJoltsThePunishedViewAndLeavesItWhereItWas) {
    Transform& camera = Cam().camFPS->transform();
    CameraShake& shake = *Cam().camFPS->GetComponent<CameraShake>();
    GameManager::Instance().currentPoint = 40;
    ASSERT_TRUE(RunUntil(6, [&] { return State() == BossState::Looking; }));
    HitBy(ThePlayer());
    ASSERT_TRUE(RunUntil(15, [&] { return State() == BossState::Attack; }));
    const Vector3 rest = camera.position();
    ASSERT_TRUE(RunUntil(1, [&] { return shake.shaking(); })) << "no jolt when the slap lands";
    float moved = 0;
    while (shake.shaking()) {
        moved = std::max(moved, glm::length(camera.position() - rest));
        Frames(1);
    }
    EXPECT_GT(moved, 0.01f);
    EXPECT_LT(glm::length(camera.position() - rest), 1e-5f) << "the view is back where it was";

    // A classmate's punishment is watched calmly.
    PopupBusted& busted = *GameManager::Instance().uiManager->popupBusted;
    ASSERT_TRUE(RunUntil(5, [&] { return busted.gameObject().activeSelf(); }));
    busted.continueButton->Press();
    ASSERT_TRUE(RunUntil(30, [&] { return State() == BossState::Looking; }));
    HitBy(Classmate());
    ASSERT_TRUE(RunUntil(15, [&] { return State() == BossState::Attack; }));
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        EXPECT_FALSE(shake.shaking());
    }
}

TEST_F(HitFeedback, TheThrowButtonShowsTheHeldItemAndItsCooldown) {
    ThrowButtonView& view = *Find<ThrowButtonView>();
    Frames(1);
    EXPECT_EQ(view.pictured(), -1) << "an empty hand: the plain ball";
    TakeFromPanel(ObjectType::PaperBall);
    Frames(1);
    EXPECT_EQ(view.pictured(), static_cast<int>(ObjectType::PaperBall));
    EXPECT_EQ(view.cooldownLeft(), 0.f);

    const float cooldown = static_cast<float>(Row(ObjectType::PaperBall).data.cooldownTime);
    ASSERT_GT(cooldown, 0.f);
    Throw();
    Frames(1);
    EXPECT_EQ(view.pictured(), static_cast<int>(ObjectType::PaperBall)) << "what was thrown, cooling down";
    EXPECT_GT(view.cooldownLeft(), 0.9f);
    Seconds(cooldown * 0.5f);
    EXPECT_NEAR(view.cooldownLeft(), 0.5f, 0.05f);
    Seconds(cooldown * 0.5f + 0.1f);
    EXPECT_EQ(view.cooldownLeft(), 0.f);
    EXPECT_EQ(view.pictured(), -1);
}

}  // namespace

namespace {

// Once warmed up, the feedback adds nothing to the heap: hits by classmates flash her and raise
// their "+N", the cue comes with each turn, the mark follows each prank and the throw button
// follows the hand.
TEST_F(HitFeedback, HitsCuesAndMarksAllocateNothingOnceWarm) {
    if (!alloc_counter::Available()) GTEST_SKIP() << "no allocation counter in this build";
    static_cast<NullAudioBackend&>(AudioBackend::Current()).SetRecording(false);
    analytics->SetAnalyticsCollectionEnabled(false);
    TurnCue& cue = Cue();
    int hits = 0, marked = 0, teachingFrames = 0, teachings = 0;
    auto play = [&](int seconds) {
        for (int f = 0; f < seconds * 60; ++f) {
            // Her lessons at the board in turn: one runs to her own turn and its cue, one ends with
            // a classmate's prank thrown 2.5 s in (past the window after a look), one with a ball
            // that strikes her 3 s in.
            teachingFrames = State() == BossState::Teaching ? teachingFrames + 1 : 0;
            if (teachingFrames == 1) ++teachings;
            if (teachingFrames == 150 && teachings % 3 == 1)
                Classmate(4 + teachings % 3).thisAnimation->Throw();
            if (teachingFrames == 180 && teachings % 3 == 2 && !Teacher().IsImmortal) {
                HitBy(Classmate(hits % 4), 1);
                ++hits;
            }
            Frames(1);
            marked += Find<ClassmateWarning>()->shown();
        }
    };
    play(40);  // warm-up: every label, watch and clip looked up once
    const int cues = cue.cueCount(), hitsBefore = hits, markedBefore = marked;
    alloc_counter::Begin();
    play(30);
    EXPECT_EQ(alloc_counter::End(), 0);
    EXPECT_GT(cue.cueCount(), cues) << "cues came";
    EXPECT_GT(hits, hitsBefore) << "hits came";
    EXPECT_GT(marked, markedBefore) << "marks showed";
}

}  // namespace
