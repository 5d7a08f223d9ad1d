#pragma once
#include <cstdint>

#include "platform/core/ProcessState.h"

// Frame timing as game code sees it. deltaTime is the unscaled frame time times timeScale; inside a
// fixed step it is the fixed step. The clock only moves through the engine loop: no wall-clock reads.
class Time {
public:
    static float deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
    static float unscaledDeltaTime() { return C().unscaledDeltaTime; }
    static float timeScale() { return C().timeScale; }
    static void timeScale(float s) { C().timeScale = s < 0 ? 0 : s; }
    static float fixedDeltaTime() { return C().fixedDeltaTime; }
    static void fixedDeltaTime(float s) { C().fixedDeltaTime = s; }
    // Game time in seconds (stands still while timeScale is 0).
    static double time() { return C().time; }
    static double unscaledTime() { return C().unscaledTime; }
    static double realtimeSinceStartup() { return C().unscaledTime; }
    static uint64_t frameCount() { return C().frameCount; }
    static bool inFixedTimeStep() { return C().inFixedStep; }

private:
    friend class Engine;
    struct Clock {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        double time = 0;
        double unscaledTime = 0;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static Clock& C() { return ProcessState::Part<Clock>(); }
};
