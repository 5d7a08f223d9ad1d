// Once the fight has settled, its frames do not touch the heap (every malloc-family call counts):
// the boss at her skill cycle, the pupils roaming and throwing, the player walking about with a
// carried object and its arc, fighters knocked out and counting down.
#include "BossFightFixture.h"
#include "platform/input/Input.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "support/AllocationCounter.h"

#include <cstdlib>

namespace {

TEST_F(BossFightTest, SteadyFightFramesAllocateNothing) {
    if (!alloc_counter::Available()) GTEST_SKIP() << "no allocation counter in this build";
    LoadFight();
    static_cast<NullAudioBackend&>(AudioBackend::Current()).SetRecording(false);
    analytics->SetAnalyticsCollectionEnabled(false);
    ASSERT_TRUE(PlayOpening());
    Gm().bossMaxHP = 1000000;  // a fight that does not end while it is measured
    Gm().currentBossHP(1000000);
    int frame = 0;
    auto play = [&](int seconds) {
        for (int i = 0; i < seconds * 60; ++i, ++frame) {
            // Walk in circles with whatever is carried, the arc following the view.
            const bool forward = (frame / 90) % 2 == 0;
            Input::InjectKey(Key::W, forward);
            Input::InjectKey(Key::S, !forward);
            Look(static_cast<float>(frame % 360), 10);
            Frames(1);
            if (Fighter().CanControl() && !Fighter().holdObject->Busy && frame % 120 == 0)
                if (DropObject* d = NearestFreeObject()) GrabObject(*d, false);
            if (Fighter().holdObject->Busy && frame % 120 == 100) Fighter().Throw();
            if (Shown(Gm().uimanager->popupFailed)) {
                Hud().ResetStudentStateUI();
                Gm().uimanager->popupFailed->gameObject().SetActive(false);
                Time::timeScale(1);
                Gm().ReviveAll();
            }
        }
    };
    play(150);
    const int skills = Boss().countSkill;
    // The pool is sized when the scene is built, so it holds whatever earlier cases of this
    // process left behind or not: the result does not hang on how the tests are run.
    const size_t pool = TweenManager::Current()->poolSize();
    // PRANK_ALLOC_CALLERS=1 prints the call stack of each allocation in the window.
    const bool callers = std::getenv("PRANK_ALLOC_CALLERS") != nullptr;
    alloc_counter::ReportCallers(callers);
    alloc_counter::Begin();
    play(60);
    const long allocations = alloc_counter::End();
    alloc_counter::ReportCallers(false);
    EXPECT_EQ(allocations, 0) << "run with PRANK_ALLOC_CALLERS=1 to see where";
    EXPECT_EQ(TweenManager::Current()->poolSize(), pool) << "the tween pool grew mid-fight";
    EXPECT_GE(Boss().countSkill - skills, 9) << "the boss kept using her skills";
    Input::InjectKey(Key::W, false);
    Input::InjectKey(Key::S, false);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
