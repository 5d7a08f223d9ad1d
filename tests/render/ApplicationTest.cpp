/*
 * Checks the application-wide focus, pause, frame rate and quit state, and the callback list that
 * spreads such changes. Subscribers are tied to a GameObject and stop hearing events once it is
 * destroyed, or when removed by id. The last test uses the list alone, without an engine.
 */
#include <gtest/gtest.h>

#include "platform/render/Application.h"
#include "support/EngineTest.h"

namespace {

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, FocusAndPauseChangesReachLiveSubscribers) {
    GameObject& ads = GameObject::Create("ads");
    GameObject& hud = GameObject::Create("hud");
    std::vector<std::string> heard;
    Application::focusChanged().Add(ads, [&](bool f) { heard.push_back(f ? "ads focus" : "ads blur"); });
    Application::pauseChanged().Add(ads, [&](bool p) { heard.push_back(p ? "ads pause" : "ads resume"); });
    const int hudId = Application::pauseChanged().Add(
        hud, [&](bool p) { heard.push_back(p ? "hud pause" : "hud resume"); });

    Application::SetFocused(false);
    Application::SetFocused(false);  // no change, no event
    Application::SetPaused(true);
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Application::isPaused());
    // The hud object stays alive, so only the removal by id can silence it.
    Application::pauseChanged().Remove(hudId);
    Application::SetPaused(false);
    Destroy(ads);
    Frames(1);
    Application::SetFocused(true);  // its subscriber is gone: skipped
    Application::SetPaused(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"ads blur", "ads pause", "hud pause", "ads resume"}));
    // The destroyed owner's entry is dropped from the list, not merely passed over.
    EXPECT_EQ(Application::focusChanged().size(), 0);
}

TEST_F(ApplicationTest, FrameRateAndQuit) {
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::targetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    LogCapture log;
    Application::targetFrameRate(100000);
    // Too high a rate is clamped to 1000 with a warning.
    EXPECT_EQ(Application::targetFrameRate(), 1000);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "targetFrameRate"));

    EXPECT_FALSE(engine->quitRequested());
    Application::Quit();
    EXPECT_TRUE(engine->quitRequested());
}

TEST(CallbackList, CallbacksAddedWhileRunningWaitForTheNextRun) {
    CallbackList<int> list;
    std::vector<int> got;
    list.Add([&](int v) {
        got.push_back(v);
        if (v == 1) list.Add([&](int w) { got.push_back(100 + w); });
    });
    // A null callback is refused with id 0.
    EXPECT_EQ(list.Add(nullptr), 0);
    list.Invoke(1);
    list.Invoke(2);
    // The callback added during Invoke(1) first runs in Invoke(2), giving 102 and no 101.
    EXPECT_EQ(got, (std::vector<int>{1, 2, 102}));
    list.Clear();
    list.Invoke(3);
    EXPECT_EQ(got.size(), 3u);
}

}  // namespace
