/*
 * Runs coroutines on a component and checks on which frame each wait lets go and what ends a
 * routine early. The routines append what they see on resuming to marks; the tests start them,
 * step the engine with Frames or Seconds, and then read marks. Nothing advances between those
 * steps, so the expected times follow from the stepped time alone.
 */
#include <vector>

#include "platform/core/Component.h"
#include "support/EngineTest.h"

namespace {
class Runner : public Component {
public:
    std::vector<double> marks;
    Routine Timed(float s) {
        co_await WaitForSeconds(s);
        marks.push_back(Time::time());
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        marks.push_back(Time::unscaledTime());
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            marks.push_back(static_cast<double>(Time::frameCount()));
        }
    }
    Routine Nested() {
        co_await Timed(0.5f);
        co_await Timed(0.5f);
        // No time or frame count is negative, so -1 marks the end of the outer routine beyond
        // doubt.
        marks.push_back(-1);
    }
    Routine SelfDisable() {
        co_await NextFrame{};
        gameObject().SetActive(false);
        marks.push_back(1);  // runs: a routine is stopped at its next wait
        co_await NextFrame{};
        marks.push_back(2);
    }
};

using RoutineTest = EngineTest;
}  // namespace

TEST_F(RoutineTest, WaitsCountGameTimeAndStandStillAtTimeScaleZero) {
    auto& r = GameObject::Create("r").AddComponent<Runner>();
    r.StartCoroutine(r.Timed(1.0f));
    r.StartCoroutine(r.Realtime(1.0f));
    Seconds(0.5f);
    Time::timeScale(0);
    // The real clock goes from 0.5 to 1.5 s and passes the 1 s mark; game time stays at 0.5 s.
    Seconds(1.0f);
    ASSERT_EQ(r.marks.size(), 1u) << "only the real-time wait may finish while time stands still";
    // A wait can end only on a frame, so it may overshoot by one frame of 1/60 s.
    EXPECT_NEAR(r.marks[0], 1.0, 1.0 / 60 + 1e-6);
    Time::timeScale(1);
    Seconds(0.6f);
    ASSERT_EQ(r.marks.size(), 2u);
    EXPECT_NEAR(r.marks[1], 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, StopDeactivateAndDestroyEndRoutines) {
    GameObject& go = GameObject::Create("r");
    auto& r = go.AddComponent<Runner>();
    Coroutine c = r.StartCoroutine(r.Timed(0.2f));
    EXPECT_TRUE(c);
    r.StopCoroutine(c);
    EXPECT_FALSE(c);
    r.StartCoroutine(r.Timed(0.2f));
    // No frame runs between off and on, yet the routine is gone: activating again does not resume
    // it.
    go.SetActive(false);
    go.SetActive(true);
    Seconds(0.5f);
    EXPECT_TRUE(r.marks.empty());

    r.StartCoroutine(r.SelfDisable());
    Frames(3);
    EXPECT_EQ(r.marks, (std::vector<double>{1}));

    go.SetActive(true);
    r.StartCoroutine(r.Timed(0.1f));
    Destroy(go);
    Seconds(0.5f);  // ASan: the frame must be gone with its component
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, NextFrameNestedAndHandles) {
    auto& r = GameObject::Create("r").AddComponent<Runner>();
    const auto start = Time::frameCount();
    r.StartCoroutine(r.Frames(3));
    Frames(3);
    EXPECT_EQ(r.marks, (std::vector<double>{double(start + 1), double(start + 2), double(start + 3)}));
    r.marks.clear();
    Coroutine c = r.StartCoroutine(r.Nested());
    // At 0.8 s the first half-second wait is over and the second still runs; 0.3 s more takes it
    // past 1.0 s.
    Seconds(0.8f);
    EXPECT_TRUE(c);
    EXPECT_EQ(r.marks.size(), 1u);
    Seconds(0.3f);
    EXPECT_EQ(r.marks.back(), -1);
    EXPECT_FALSE(c) << "a finished routine's handle reads empty";
}

TEST_F(RoutineTest, InvokeRunsOnceAfterDelay) {
    auto& r = GameObject::Create("r").AddComponent<Runner>();
    int calls = 0;
    r.Invoke([&] { ++calls; }, 0.25f);
    Seconds(0.2f);
    EXPECT_EQ(calls, 0);
    Seconds(0.1f);
    EXPECT_EQ(calls, 1);
}
