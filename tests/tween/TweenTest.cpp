/*
 * Runs tweens on a headless engine stepped at fixed times and compares positions, handle states
 * and callback counts with values worked out by hand. Each case starts one or more tweens through
 * Tweens, lets Seconds, Frames or Step move time on, and then looks at the transforms. Handles are
 * checked as well as values, because a finished or killed tween must also report itself inactive.
 * The cases run from eases and time scaling through killing, lifetimes, paths, loops and delays to
 * bad input and callbacks that change the running set.
 */
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

namespace {
class TweenTest : public EngineTest {
protected:
    // The base SetUp must come first: it creates the engine that AddSystem needs.
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSystem<TweenManager>();
        box = &GameObject::Create("Box").transform();
    }
    // Not owned. It points into an object of the engine's scene, so it must not be used once the
    // engine is reset.
    Transform* box = nullptr;
};

// Folds angles above 180 to their negative equal, so 190 reads as -170 and can be compared with a
// signed target; exactly 180 stays 180.
float Yaw(const Transform& t) {
    float y = t.eulerAngles().y;
    return y > 180 ? y - 360 : y;
}
}  // namespace

TEST_F(TweenTest, MoveReachesTheTargetAtItsDurationWithTheEaseAtHalfTime) {
    struct Case {
        Ease ease;
        // May exceed 1: OutBack gives 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975, which puts
        // the box at about 10.877 on its way to 10.
        float atHalf;  // eased fraction at t = 0.5
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::Unset, 0.75f},  // the default curve is OutQuad
        {Ease::InQuad, 0.25f},        {Ease::InOutSine, 0.5f},
        {Ease::OutBack, 1.0876975f},  // overshoots before it settles
        {Ease::OutBounce, 0.765625f},
    };
    for (const Case& c : cases) {
        // The previous case left the box at 10, the target itself, so without this the next move
        // would cover no distance.
        box->position({0, 0, 0});
        Tween t = Tweens::Move(*box, {10, 0, 0}, 1.f);
        // Unset is never passed on, so that row tests the curve a tween has when nobody chooses
        // one.
        if (c.ease != Ease::Unset) t.SetEase(c.ease);
        Seconds(0.5f);
        EXPECT_NEAR(box->position().x, 10 * c.atHalf, 1e-3) << static_cast<int>(c.ease);
        EXPECT_TRUE(t.IsActive());
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(box->position().x, 10) << static_cast<int>(c.ease);
        EXPECT_FALSE(t.IsActive()) << "done exactly at its duration";
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStandsStillAndScaledOnesWait) {
    Transform& popup = GameObject::Create("Popup").transform();
    popup.localScale(Vector3(0.4f));
    Tweens::Scale(popup, 1.f, 0.4f).SetEase(Ease::OutBack).SetUpdate(true);
    Tweens::Move(*box, {5, 0, 0}, 0.4f);
    float fill = 0;
    // With its delay this one runs from 0.1 s to 0.5 s: partly filled at the first check (0.25 s),
    // full at the second (0.55 s).
    Tweens::To({}, 0, 1, 0.4f, [&](float v) { fill = v; }).SetUpdate(true).SetDelay(0.1f);
    Time::timeScale(0);
    Seconds(0.25f);
    EXPECT_GT(popup.localScale().x, 0.9f);
    EXPECT_GT(fill, 0.f);
    EXPECT_LT(fill, 1.f);
    EXPECT_EQ(box->position().x, 0.f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(popup.localScale().x, 1.f);
    EXPECT_FLOAT_EQ(fill, 1.f);
    EXPECT_EQ(box->position().x, 0.f);
    Time::timeScale(1);
    // The move still has its whole 0.4 s to go, since no scaled time passed during the 0.55 s
    // before.
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(box->position().x, 5.f);
}

TEST_F(TweenTest, RotateTakesTheShortWayToAnAbsoluteAngle) {
    box->eulerAngles({0, 170, 0});
    Tweens::Rotate(*box, {0, -170, 0}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    // From 170 to -170 (that is, 190) is 20 degrees, so half-way is 180. The absolute value is
    // taken because rounding may land on either side, as 179.9 or -179.9.
    EXPECT_NEAR(std::abs(Yaw(*box)), 180, 0.5f) << "through 180, not back through 0";
    Seconds(0.3f);
    EXPECT_NEAR(Yaw(*box), -170, 1e-2);

    Transform& pupil = GameObject::Create("Pupil").transform();
    pupil.position({0, 0, 0});
    Tweens::LookAt(pupil, {5, 0, 5}, 0.5f);
    Seconds(0.6f);
    EXPECT_NEAR(Yaw(pupil), 45, 1e-2);
}

TEST_F(TweenTest, OnCompleteRunsOnceAfterTheFinalValueAndMayChainTweens) {
    int completes = 0;
    float seenAtComplete = -1;
    // Declared outside the callback, so the handle of the chained tween can be checked after the
    // callback has returned.
    Tween second;
    Tweens::LocalMove(*box, {0, 2, 0}, 0.3f).OnComplete([&] {
        ++completes;
        seenAtComplete = box->localPosition().y;
        second = Tweens::LocalMove(*box, {0, 0, 0}, 0.3f).OnComplete([&] { ++completes; });
    });
    Seconds(0.35f);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(seenAtComplete, 2.f);
    EXPECT_TRUE(second.IsActive());
    Seconds(1);
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(box->localPosition().y, 0.f);

    // Complete() jumps to the end and runs the callback; Kill() runs nothing.
    int done = 0;
    Tween a = Tweens::LocalMove(*box, {3, 0, 0}, 5).OnComplete([&] { ++done; });
    a.Complete();
    // The second call must find the tween already finished; otherwise done would be 2.
    a.Complete();
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(box->localPosition().x, 3.f);
    Tween b = Tweens::LocalMove(*box, {9, 0, 0}, 5).OnComplete([&] { ++done; });
    Frames(1);
    b.Kill();
    // Longer than the tween's 5 s, so one that survived Kill() would have arrived at 9 and run its
    // callback.
    Seconds(6);
    EXPECT_EQ(done, 1);
    EXPECT_LT(box->localPosition().x, 9.f);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& other = GameObject::Create("Other").transform();
    int completes = 0;
    Tweens::Move(*box, {4, 0, 0}, 1).OnComplete([&] { ++completes; });
    Tweens::Scale(*box, 2.f, 1).OnComplete([&] { ++completes; });
    Tween keep = Tweens::Move(other, {4, 0, 0}, 1);
    Seconds(0.2f);
    EXPECT_TRUE(Tweens::IsTweening(*box));
    EXPECT_EQ(Tweens::Kill(*box), 2);
    EXPECT_FALSE(Tweens::IsTweening(*box));
    EXPECT_TRUE(keep.IsActive());
    Seconds(1);
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(other.position().x, 4);

    Tweens::Move(*box, {7, 0, 0}, 1).OnComplete([&] { ++completes; });
    // With true, the killed tween first jumps to its end and runs its completion callback.
    EXPECT_EQ(Tweens::Kill(*box, true), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(box->position().x, 7);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    GameObject& ball = GameObject::Create("Ball");
    GameObject& image = GameObject::Create("Image");
    int calls = 0;
    Tween move =
        Tweens::Move(ball.transform(), {3, 0, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    // The callback never touches the image; only the target reference ties this tween's life to
    // it.
    Tween fade = Tweens::To(Ref<Object>(&image), 1, 0, 1, [&](float) { ++calls; });
    Seconds(0.2f);
    EXPECT_GT(calls, 0);
    Destroy(ball);
    Destroy(image);
    Frames(1);  // they go at the end of this frame
    // Sampled after the frame that removes the objects, as the tweens may still update during it.
    const int before = calls;
    Seconds(2);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    move.SetEase(Ease::Linear).OnComplete([] {});  // handles of dead tweens are harmless
    move.Kill(true);
    EXPECT_EQ(calls, before);
}

TEST_F(TweenTest, HandlesOutliveTheEngine) {
    Tween t = Tweens::Move(*box, {1, 0, 0}, 1);
    EXPECT_TRUE(t.IsActive());
    // From here box dangles; only the handle may be used.
    engine.reset();
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    LogCapture log;
    EXPECT_FALSE(Tweens::To({}, 0, 1, 1, [](float) {}).IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without a running engine"));
}

TEST_F(TweenTest, PathPassesThroughItsPointsAndEndsOnTheLast) {
    box->position({0, 0, 0});
    const std::vector<Vector3> points{{0, 0, 0}, {1, 1, 0.5f}, {2, 0, 1}};
    int updates = 0;
    Tweens::Path(*box, points, 1, PathType::CatmullRom, 10).OnUpdate([&] { ++updates; });
    float nearest = 1e9f;
    Vector3 prev = box->position();
    float longestStep = 0;
    for (int i = 0; i < 200; ++i) {
        engine->Step(1.f / 200);
        nearest = std::min(nearest, glm::length(box->position() - points[1]));
        longestStep = std::max(longestStep, glm::length(box->position() - prev));
        prev = box->position();
    }
    // The curve is about 3 long, so near the middle point OutQuad moves about 0.021 a step and
    // some sample falls within about 0.011 of it.
    EXPECT_LT(nearest, 0.02f);
    EXPECT_NEAR(glm::length(box->position() - points[2]), 0, 1e-5);
    EXPECT_EQ(updates, 200);
    EXPECT_LT(longestStep, 0.05f) << "no jumps along the curve";

    // Straight segments, written inline; a first point where the object stands adds no pause.
    Tweens::Path(*box, {{2, 0, 1}, {2, 0, 3}, {4, 0, 3}}, 1, PathType::Linear).SetEase(Ease::Linear);
    // The two real segments are 2 long each, so half of the total length of 4 is exactly the
    // corner.
    Seconds(0.5f);
    EXPECT_NEAR(glm::length(box->position() - Vector3(2, 0, 3)), 0, 1e-3) << "half-way along by length";
    Seconds(0.5f);
    EXPECT_NEAR(glm::length(box->position() - Vector3(4, 0, 3)), 0, 1e-5);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        // Yoyo's third loop runs forwards again, hence 0.5; Incremental has two whole loops behind
        // it, hence 2.5.
        float at2_5;  // x after 2.5 loops of a linear 0 -> 1 move
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.5f, 1},
        {LoopType::Yoyo, 4, 0.5f, 0},
        {LoopType::Incremental, 3, 2.5f, 3},
    };
    for (const Case& c : cases) {
        box->localPosition({0, 0, 0});
        Tweens::LocalMove(*box, {1, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Seconds(2.5f);
        EXPECT_NEAR(box->localPosition().x, c.at2_5, 1e-3) << static_cast<int>(c.type);
        // Brings the total to 4.5 s, past the longest case of 4 loops.
        Seconds(2);
        EXPECT_NEAR(box->localPosition().x, c.end, 1e-5) << static_cast<int>(c.type);
        EXPECT_FALSE(Tweens::IsTweening(*box));
    }
    Tween endless = Tweens::LocalMove(*box, {0, 1, 0}, 0.5f).SetLoops(-1);
    Seconds(10);
    EXPECT_TRUE(endless.IsActive());
    endless.Kill();
}

TEST_F(TweenTest, DelayCountsGameTimeAndStartValuesAreReadWhenItEnds) {
    Tweens::Move(*box, {2, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Seconds(0.3f);
    box->position({1, 0, 0});  // moved by someone else while the tween waits
    Seconds(0.2f);
    // The delay has just ended, so the move starts from 1. Half-way to 2 is then 1.5; a start
    // value read at creation would give 1 instead.
    EXPECT_NEAR(box->position().x, 1, 1e-3);
    Seconds(0.25f);
    EXPECT_NEAR(box->position().x, 1.5f, 0.02f);
}

TEST_F(TweenTest, BadValuesAreRefusedWithAWarning) {
    LogCapture log;
    EXPECT_FALSE(Tweens::Move(*box, {NAN, 0, 0}, 1).IsActive());
    EXPECT_FALSE(Tweens::Path(*box, std::vector<Vector3>{}, 1).IsActive());
    EXPECT_FALSE(Tweens::To({}, 0, INFINITY, 1, [](float) {}).IsActive());
    // One line for each refusal, counted before the next tween adds its own warning.
    EXPECT_EQ(log.lines().size(), 3u);
    Tween t = Tweens::Move(*box, {1, 0, 0}, -2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "below zero"));
    Frames(1);
    EXPECT_FLOAT_EQ(box->position().x, 1) << "a negative duration completes at once";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensMidUpdate) {
    Transform& other = GameObject::Create("Other").transform();
    Tween victim = Tweens::Move(other, {5, 0, 0}, 1);
    int started = 0;
    Tweens::Move(*box, {1, 0, 0}, 0.1f).OnComplete([&] {
        // The handle is killed while the manager is in the middle of its update, then KillAll
        // clears the rest, including the tween whose callback this is. The 50 started afterwards
        // must survive and each complete once.
        victim.Kill();
        Tweens::KillAll();
        for (int i = 0; i < 50; ++i) Tweens::LocalMove(other, {0, 0, 1}, 0.1f).OnComplete([&] { ++started; });
    });
    Seconds(0.5f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(started, 50);
    EXPECT_EQ(TweenManager::Current()->activeCount(), 0u);
}
