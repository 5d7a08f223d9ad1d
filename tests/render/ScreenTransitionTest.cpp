/*
 * Checks a full-screen wipe: what it draws, when it reports and how it treats its listeners. Play
 * starts a run, and the frames that follow raise coverage() to 1, hold it and lower it again.
 * onCovered fires when the screen is fully covered and onTransitionEnd when the run is over. The
 * drawing is read from the UI list of the collected frame.
 */
#include <gtest/gtest.h>

#include "RenderSceneTest.h"
#include "platform/render/ScreenTransition.h"

namespace {

TEST_F(RenderSceneTest, TransitionCoversThenUncoversAndEndsOnce) {
    GameObject& go = GameObject::Create("transition");
    ScreenTransition& t = go.AddComponent<ScreenTransition>();
    int ends = 0;
    t.onTransitionEnd.Add([&] { ++ends; });
    Frames(1);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_TRUE(render->frame().ui.empty());

    // It runs on unscaled time: a hand-over that stopped the game's clock still sees it end.
    Time::timeScale(0);
    t.Play();
    float covered = 0;
    bool sawFull = false;
    // Fifty frames are enough to reach full coverage but not the end; the thirty after the loop
    // finish the run.
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        covered = std::max(covered, t.coverage());
        if (t.coverage() == 1.0f) {
            sawFull = true;
            ASSERT_FALSE(render->frame().ui.empty());
            const UiDraw& d = render->frame().ui.back();
            // Over the whole 1280x720 screen.
            EXPECT_LE(d.rect.x, 0);
            EXPECT_LE(d.rect.y, 0);
            EXPECT_GE(d.rect.xMax(), 1280);
            EXPECT_GE(d.rect.yMax(), 720);
        }
    }
    EXPECT_TRUE(sawFull);
    EXPECT_TRUE(t.isPlaying());
    EXPECT_EQ(ends, 0);
    Frames(30);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(render->frame().ui.empty());
    Frames(60);
    EXPECT_EQ(ends, 1);

    // Playing again mid-way restarts: only the finished run ends.
    t.Play();
    Frames(30);
    t.Play();
    Frames(30);
    EXPECT_EQ(ends, 1);
    // The restarted run has had 30 frames and gets 40 more, enough to finish. The abandoned run
    // adds no end, so the count goes from 1 to 2.
    Frames(40);
    EXPECT_EQ(ends, 2);
}

TEST_F(RenderSceneTest, TransitionReportsTheCoveredScreenOnceOnItsFirstDarkFrame) {
    ScreenTransition& t = GameObject::Create("transition").AddComponent<ScreenTransition>();
    int covers = 0, ends = 0;
    float coverageWhenCovered = 0;
    t.onCovered.Add([&] {
        ++covers;
        coverageWhenCovered = t.coverage();
        // covers is already raised here while ends still counts finished runs: 1 and 0 in the
        // first run, 2 and 1 in the second.
        EXPECT_EQ(ends, covers - 1) << "one cover for each run, before its end";
    });
    t.onTransitionEnd.Add([&] {
        ++ends;
        EXPECT_EQ(covers, ends) << "covered before the end";
    });
    t.Play();
    float before = 0;
    // Going one frame at a time keeps in "before" the coverage just ahead of the frame that
    // reported. A value below 1 there proves the report came on the first fully covered frame. The
    // isPlaying check ends the loop if no report comes.
    while (covers == 0 && t.isPlaying()) {
        before = t.coverage();
        Frames(1);
    }
    EXPECT_LT(before, 1.f) << "not a frame late";
    EXPECT_EQ(coverageWhenCovered, 1.f);
    Seconds(1.2f);
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(ends, 1);

    // One long frame past the whole wipe still reports both, in order.
    t.coverTime = t.holdTime = t.uncoverTime = 0.05f;
    t.Play();
    // The three phases add up to 0.15 s, so a single step of 0.25 s passes all of them.
    Frames(1, 0.25f);
    EXPECT_EQ(covers, 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(RenderSceneTest, TransitionDrawsOverTheUi) {
    GameObject& go = GameObject::Create("transition");
    ScreenTransition& t = go.AddComponent<ScreenTransition>();
    render->SetOverlay([](RenderFrame& f, glm::ivec2) { f.AddQuad({10, 10, 100, 40}, RenderColor(1)); });
    t.Play();
    Frames(10);
    const auto& ui = render->frame().ui;
    ASSERT_EQ(ui.size(), 2u);
    // The overlay's quad comes first in the list and the wipe second, so the wipe is drawn on top.
    EXPECT_EQ(ui[0].color, RenderColor(1));
    EXPECT_EQ(ui[1].fill, FillMethod::Radial360);
    EXPECT_GT(ui[1].fillAmount, 0.0f);
    EXPECT_LT(ui[1].fillAmount, 1.0f);
}

TEST_F(RenderSceneTest, TransitionListenersMayStopListeningOrGoAway) {
    ScreenTransition& t = GameObject::Create("transition").AddComponent<ScreenTransition>();
    GameObject& player = GameObject::Create("player");
    int playerCalls = 0, onceCalls = 0;
    t.onTransitionEnd.Add(player, [&] { ++playerCalls; });
    // Declared before the listener and captured by reference, because the id is known only after
    // Add returns. The listener then removes itself while it is being called.
    int once = 0;
    once = t.onTransitionEnd.Add([&] {
        ++onceCalls;
        t.onTransitionEnd.Remove(once);
    });
    t.Play();
    Seconds(1.2f);
    EXPECT_EQ(playerCalls, 1);
    EXPECT_EQ(onceCalls, 1);

    Destroy(player);
    t.Play();
    Seconds(1.2f);
    EXPECT_EQ(playerCalls, 1);  // its subscriber is gone
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(t.onTransitionEnd.size(), 0);
}

}  // namespace
