#pragma once
#include <cstdint>

// Frame timing as game code sees it. deltaTime is the unscaled frame time times timeScale; inside a
// fixed step it is the fixed step. The clock only moves through the engine loop: no wall-clock reads.
class Time {
public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void timeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void fixedDeltaTime(float s) { fixedDeltaTime_ = s; }
    // Game time in seconds (stands still while timeScale is 0).
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static uint64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Engine;
    friend class ProcessState;
    static void Reset();
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};
