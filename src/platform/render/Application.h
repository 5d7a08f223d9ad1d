#pragma once
// The running application as the game sees it: the frame rate it asks for, whether its window
// has the focus, and whether it is paused (minimised on desktop, sent to the background on a
// phone). The window loop reports focus and pause changes here; subscribers hear about each real
// change once. A subscriber tied to an object is skipped once that object is destroyed.
#include "platform/core/ProcessState.h"
#include "platform/render/CallbackList.h"

class Application {
public:
    // Frames per second the loop paces itself to when the display does not (vsync off).
    // 0 or less: as fast as it can.
    static int targetFrameRate() { return S().targetFrameRate; }
    static void targetFrameRate(int fps);

    static bool isFocused() { return S().focused; }
    static bool isPaused() { return S().paused; }

    // Callbacks get the new state: focused true/false, paused true/false.
    static CallbackList<bool>& focusChanged() { return S().focusChanged; }
    static CallbackList<bool>& pauseChanged() { return S().pauseChanged; }

    // From the window loop (and tests): raise the events when the state really changes.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);

    // Asks the engine loop to end after this frame.
    static void Quit();

    // Back to a fresh start: 60 fps, focused, running, no subscribers.
    static void Reset();

private:
    struct State {
        int targetFrameRate = 60;
        bool focused = true;
        bool paused = false;
        CallbackList<bool> focusChanged;
        CallbackList<bool> pauseChanged;
    };
    static State& S() { return ProcessState::Part<State>(); }
};
